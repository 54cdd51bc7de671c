/*
 * Replaces the global operator new and delete of the test program, so that each allocation made
 * through them adds one to a shared atomic count; a counter stores the count at its creation and
 * reports the growth since then.
 */
#include "AllocationCounter.h"
#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> allocations{0};

void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failed allocation.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace waypoint_test {

AllocationCounter::AllocationCounter() : start(allocations.load()) {}
std::size_t AllocationCounter::count() const {
    return allocations.load() - start;
}

} // namespace waypoint_test
