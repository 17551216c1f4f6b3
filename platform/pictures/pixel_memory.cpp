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

}  // namespace

void* allocate_pixel_memory(std::size_t bytes) {
    if (bytes >= kMappedBytes) {
        void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED) throw std::bad_alloc();
        return block;
    }
    return ::operator new(bytes == 0 ? 1 : bytes);
}

void free_pixel_memory(void* block, std::size_t bytes) noexcept {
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
