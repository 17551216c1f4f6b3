#include "platform/pixel_memory.hpp"

#include <cstdint>
#include <mutex>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace platform {

namespace {

#if defined(MADV_HUGEPAGE)
constexpr std::size_t kHugePage = std::size_t{2} << 20;
// A smaller block would leave most of its huge page unused.
constexpr std::size_t kHugeWorthIt = std::size_t{1} << 20;

// Blocks given back are kept for the next picture, up to this many: a step
// drops the background it replaces, the file it read and the picture it
// converted, and loads as many again. Without this the system would take
// each block back and hand out fresh, unfaulted memory for the next.
constexpr std::size_t kKeptBlocks = 4;

std::size_t huge_span(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

struct KeptBlock {
    std::size_t span;
    char* block;
};

class BlockStore {
public:
    char* take(std::size_t span) {
        const std::lock_guard<std::mutex> lock(mutex_);
        for (std::size_t i = 0; i < kept_.size(); ++i) {
            if (kept_[i].span != span) continue;
            char* block = kept_[i].block;
            kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(i));
            return block;
        }
        return nullptr;
    }
    // False when the store is full; the caller releases the block then.
    bool keep(std::size_t span, char* block) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (kept_.size() >= kKeptBlocks) return false;
        kept_.push_back({span, block});
        return true;
    }
    static void release(char* block) { ::operator delete(reinterpret_cast<void**>(block)[-1]); }

private:
    std::mutex mutex_;
    std::vector<KeptBlock> kept_;
};

// Never destroyed: pictures of static objects may be given back during the
// program's exit, after a static store would be gone.
BlockStore& store() {
    static BlockStore* s = new BlockStore;
    return *s;
}
#endif

}  // namespace

void* allocate_pixel_memory(std::size_t bytes) {
#if defined(MADV_HUGEPAGE)
    if (bytes >= kHugeWorthIt) {
        // One huge page more than needed, so that the block can start on a
        // huge page boundary; the block the allocator gave is noted just
        // before the one handed out.
        const std::size_t span = huge_span(bytes);
        if (char* kept = store().take(span)) return kept;
        char* raw = static_cast<char*>(::operator new(span + kHugePage + sizeof(void*)));
        const auto at = reinterpret_cast<std::uintptr_t>(raw) + sizeof(void*);
        char* block = raw + ((at + kHugePage - 1) / kHugePage * kHugePage - reinterpret_cast<std::uintptr_t>(raw));
        reinterpret_cast<void**>(block)[-1] = raw;
        // Only advice: where the system has no huge pages to give, the block
        // is used with small ones.
        madvise(block, span, MADV_HUGEPAGE);
        return block;
    }
#endif
    return ::operator new(bytes == 0 ? 1 : bytes);
}

void free_pixel_memory(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) return;
#if defined(MADV_HUGEPAGE)
    if (bytes >= kHugeWorthIt) {
        const std::size_t span = huge_span(bytes);
        if (!store().keep(span, static_cast<char*>(block))) BlockStore::release(static_cast<char*>(block));
        return;
    }
#endif
    (void)bytes;
    ::operator delete(block);
}

}  // namespace platform
