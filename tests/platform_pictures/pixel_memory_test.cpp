// The blocks pictures live in, over the sizes that take each kind of memory
// (the heap, pages of their own, huge pages with or without a last part in
// small pages): each is zero where the block says so, takes writes over all
// its bytes, and goes back whole.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/pictures/pixel_memory.hpp"

namespace {

constexpr std::size_t kMiB = 1024 * 1024;

TEST(PixelMemory, EverySizeIsWritableWholeAndZeroWhereItSaysSo) {
    const std::size_t sizes[] = {1,
                                 4096,
                                 256 * 1024 - 1,
                                 256 * 1024,
                                 kMiB + 3,
                                 7 * kMiB / 4 - 1,
                                 7 * kMiB / 4,
                                 800 * 540 * 4,
                                 800 * 600 * 4,
                                 2 * kMiB,
                                 2 * kMiB + 4,
                                 3 * kMiB + 4,
                                 2 * kMiB + 7 * kMiB / 4,
                                 4 * kMiB - 4,
                                 5 * kMiB + 12345};
    std::vector<std::pair<void*, std::size_t>> held;
    for (const std::size_t bytes : sizes) {
        SCOPED_TRACE(bytes);
        void* block = platform::allocate_pixel_memory(bytes);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
        auto* p = static_cast<unsigned char*>(block);
        if (platform::new_pixel_memory_is_zero(bytes)) {
            EXPECT_EQ(p[0], 0);
            EXPECT_EQ(p[bytes / 2], 0);
            EXPECT_EQ(p[bytes - 1], 0);
        }
        platform::prepare_pixel_memory_for_writing(block, bytes);
        std::memset(block, 0xA5, bytes);
        EXPECT_EQ(p[bytes - 1], 0xA5);
        held.emplace_back(block, bytes);
    }
    // Freed in another order than taken, while the others are still written
    // to: a block that gave back more than its own would fault here.
    for (std::size_t i = 0; i < held.size(); i += 2) platform::free_pixel_memory(held[i].first, held[i].second);
    for (std::size_t i = 1; i < held.size(); i += 2) {
        std::memset(held[i].first, 0x5A, held[i].second);
        platform::free_pixel_memory(held[i].first, held[i].second);
    }
}

}  // namespace
