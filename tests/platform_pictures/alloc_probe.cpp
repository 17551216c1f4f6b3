/*
 * Replaces the global new and delete so that allocation sizes can be watched. The replaced forms
 * of new go through allocate, which raises a shared maximum while watching is on; a probe clears
 * that maximum, then switches watching on until it is destroyed. Both values are shared by the
 * whole process, so only one probe may live at a time.
 */
#include "alloc_probe.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> watching{false};
std::atomic<std::size_t> largest_seen{0};

void* allocate(std::size_t size) {
    if (watching.load(std::memory_order_relaxed)) {
        std::size_t seen = largest_seen.load(std::memory_order_relaxed);
        // A failed exchange reloads seen, so the loop also ends when another thread has stored a
        // larger size.
        while (size > seen && !largest_seen.compare_exchange_weak(seen, size)) {
        }
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace pictures_test {

AllocationProbe::AllocationProbe() {
    largest_seen = 0;
    watching = true;
}
AllocationProbe::~AllocationProbe() { watching = false; }
std::size_t AllocationProbe::largest() const { return largest_seen.load(); }

}  // namespace pictures_test
