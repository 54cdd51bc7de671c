#pragma once

namespace engine::testing {

// Counts the heap allocations of this program while counting is on. Its translation unit replaces the
// global operator new and delete (every standard form, forwarding to malloc, aligned_alloc and free),
// so it is built apart from the engine library: only a program that links the object library
// `engine_allocation_counter` has it, and every other program keeps the standard allocator.
//
// The physics library's heap comes through operator new too (see PhysicsAllocator), so it counts.
// Counting is meant for the main thread's frames; allocations of other threads made while it is on
// are counted too.
class AllocationCounter {
public:
    // Clears the count and counts every operator new from now on.
    static void Start();
    // Stops counting; the count stays readable.
    static void Stop();
    // Allocations counted since the last Start.
    static long Count();
};

} // namespace engine::testing
