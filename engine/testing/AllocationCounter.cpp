/*
 * Replaces the global operator new and delete and counts allocation requests while a switch is on.
 * The throwing forms go through Plain or Aligned into Obtain, which notes the request and then
 * tries until it has memory; the nothrow forms wrap that same path in OrNull. Start, Stop and
 * Count talk to the operators only through two atomics shared by all threads.
 */
#include "engine/testing/AllocationCounter.h"
#include <atomic>
#include <cstdlib>
#include <new>

// The replacements pair malloc with free on purpose; g++ cannot see that they match.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {

// Both atomics are constant-initialised, so allocations made by static constructors before main
// already find them ready.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void Note() {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
}

// The standard loop: a failed request calls the new-handler until it succeeds or there is none.
template <class Allocate> void* Obtain(Allocate allocate) {
    // Noted once, ahead of the loop: retries after a new-handler add nothing, and a request that
    // ends in bad_alloc still counts.
    Note();
    for (;;) {
        if (void* p = allocate()) return p;
        // Fetched anew each round, because a handler may install another one or remove itself.
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

void* Plain(std::size_t size) {
    // malloc(0) may return null, which Obtain would take for a failure, so an empty request asks
    // for one byte.
    return Obtain([size] { return std::malloc(size ? size : 1); });
}

// aligned_alloc wants a size that is a multiple of the alignment.
void* Aligned(std::size_t size, std::align_val_t alignment) {
    const auto align = static_cast<std::size_t>(alignment);
    // Rounds up: 20 bytes at alignment 16 give 35 / 16 = 2, times 16 = 32. A size of 0 takes one
    // whole alignment unit.
    const std::size_t rounded = size == 0 ? align : (size + align - 1) / align * align;
    return Obtain([rounded, align] { return std::aligned_alloc(align, rounded); });
}

// Only bad_alloc turns into null; anything else a new-handler throws meets the noexcept and
// terminates the program.
template <class Allocate> void* OrNull(Allocate allocate) noexcept {
    try {
        return allocate();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

void* operator new(std::size_t size) {
    return Plain(size);
}
void* operator new[](std::size_t size) {
    return Plain(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return OrNull([size] { return Plain(size); });
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return OrNull([size] { return Plain(size); });
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return Aligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return Aligned(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return OrNull([size, alignment] { return Aligned(size, alignment); });
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return OrNull([size, alignment] { return Aligned(size, alignment); });
}

// Memory from malloc and from aligned_alloc both go back through free, so every form of delete has
// this body, and sizes and alignments are ignored.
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
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace engine::testing {

void AllocationCounter::Start() {
    allocations.store(0, std::memory_order_relaxed);
    counting.store(true, std::memory_order_relaxed);
}

void AllocationCounter::Stop() {
    // With relaxed order, a thread already past the check in Note can still add one after this.
    counting.store(false, std::memory_order_relaxed);
}

long AllocationCounter::Count() {
    return allocations.load(std::memory_order_relaxed);
}

} // namespace engine::testing
