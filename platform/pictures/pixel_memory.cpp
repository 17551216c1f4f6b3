#include "platform/pictures/pixel_memory.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace platform {

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVALE_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUORVALE_ADDRESS_SANITIZER 1
#endif

// Blocks of this size and more (a picture of a few hundred pixels square and
// up) are mapped on their own: they start as zero pages that take memory
// only once drawn on, and go back to the system as soon as they are freed.
// Under the address checker every block comes from operator new, which it
// watches for reads and writes past the end; mapped blocks it does not.
#ifdef QUORVALE_ADDRESS_SANITIZER
constexpr std::size_t kMappedBytes = static_cast<std::size_t>(-1);
#else
constexpr std::size_t kMappedBytes = 256 * 1024;
#endif

#if defined(__linux__) && defined(MADV_HUGEPAGE) && !defined(QUORVALE_ADDRESS_SANITIZER)
// A picture of the frame's size (800 x 600) lives in one huge page of the
// system where it has them: its first write then costs a single fault where
// small pages cost almost five hundred, each of which stops the program for
// some microseconds (several in a virtual machine), and walking it takes one
// entry of the address cache. A block's last part takes a huge page only
// where it fills seven eighths of one, so that a block costs at most a
// quarter of a megabyte more memory than small pages would: a background
// widened to 32 bits (800 x 540, 1.7 MB), held at the peak with the frames,
// stays in small pages.
constexpr std::size_t kHugePage = 2 * 1024 * 1024;
constexpr std::size_t kHugeBytes = kHugePage / 8 * 7;
constexpr std::size_t kSmallPage = 4096;

// What the block maps: whole huge pages, then its end in small pages or
// one more huge page.
std::size_t huge_span(std::size_t bytes) {
    const std::size_t whole = bytes / kHugePage * kHugePage;
    const std::size_t tail = bytes - whole;
    if (tail >= kHugeBytes) return whole + kHugePage;
    return whole + (tail + kSmallPage - 1) / kSmallPage * kSmallPage;
}

// A block on a huge page's boundary: mapped a huge page larger, then cut
// to the boundary.
void* map_huge(std::size_t bytes) {
    if (bytes > static_cast<std::size_t>(-1) - 2 * kHugePage) throw std::bad_alloc();
    const std::size_t span = huge_span(bytes);
    void* mapped = mmap(nullptr, span + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    const std::uintptr_t end = start + span + kHugePage;
    if (aligned > start) munmap(mapped, aligned - start);
    if (end > aligned + span) munmap(reinterpret_cast<void*>(aligned + span), end - (aligned + span));
    void* block = reinterpret_cast<void*>(aligned);
    // Refused where the system keeps no huge pages: small ones it is, then.
    madvise(block, span, MADV_HUGEPAGE);
    return block;
}
#else
constexpr std::size_t kHugeBytes = static_cast<std::size_t>(-1);
std::size_t huge_span(std::size_t bytes) { return bytes; }
void* map_huge(std::size_t) { throw std::bad_alloc(); }
#endif

}  // namespace

void* allocate_pixel_memory(std::size_t bytes) {
    if (bytes >= kHugeBytes) return map_huge(bytes);
    if (bytes >= kMappedBytes) {
        void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED) throw std::bad_alloc();
        return block;
    }
    return ::operator new(bytes == 0 ? 1 : bytes);
}

void free_pixel_memory(void* block, std::size_t bytes) noexcept {
    if (bytes >= kHugeBytes) {
        munmap(block, huge_span(bytes));
        return;
    }
    if (bytes >= kMappedBytes) {
        munmap(block, bytes);
        return;
    }
    ::operator delete(block);
}

bool new_pixel_memory_is_zero(std::size_t bytes) { return bytes >= kMappedBytes; }

void prepare_pixel_memory_for_writing(void* block, std::size_t bytes) noexcept {
#ifdef MADV_POPULATE_WRITE
    if (bytes < kMappedBytes) return;
    // Every page made present in one call: touched one by one, each would
    // stop the program once, and a picture of the game's size has almost
    // five hundred. A system without the call leaves the pages to come one
    // by one, as they would anyway.
    static const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(block) / page * page;
    const auto end = reinterpret_cast<std::uintptr_t>(block) + bytes;
    madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
#else
    (void)block;
    (void)bytes;
#endif
}

}  // namespace platform
