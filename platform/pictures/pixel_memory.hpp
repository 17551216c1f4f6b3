#pragma once
// Memory for the pixels of pictures and surfaces.
//
// A picture of the game's size is about 2 MB, and every step loads, converts
// and drops several. The elements are left uninitialized: every user of a
// pixel vector either writes all of it or zeroes it on purpose (Bitmap's and
// Surface's constructors and set_size, which skip that where the memory is
// new and already zero), so zeroing it here would be a second pass for
// nothing.
#include <cstddef>
#include <new>
#include <vector>

namespace platform {

// A block of `bytes`, aligned for any pixel type. Throws std::bad_alloc.
void* allocate_pixel_memory(std::size_t bytes);
void free_pixel_memory(void* block, std::size_t bytes) noexcept;
// Whether a block of `bytes` just allocated reads as all zeros: the large
// ones do, and take memory only where they are written.
bool new_pixel_memory_is_zero(std::size_t bytes);
// Makes a block about to be written whole ready in one go, instead of page by
// page as the writing reaches it. Nothing changes in what it holds.
void prepare_pixel_memory_for_writing(void* block, std::size_t bytes) noexcept;

template <class T>
struct PixelAllocator {
    using value_type = T;

    PixelAllocator() = default;
    template <class U>
    PixelAllocator(const PixelAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(allocate_pixel_memory(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { free_pixel_memory(p, n * sizeof(T)); }

    // Elements made without a value are left as they are.
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(static_cast<Args&&>(args)...);
    }

    template <class U>
    bool operator==(const PixelAllocator<U>&) const noexcept {
        return true;
    }
};

template <class T>
using PixelVector = std::vector<T, PixelAllocator<T>>;

}  // namespace platform
