#pragma once
#include <cstddef>

namespace engine {

// The heap behind the physics library. Bullet allocates small arrays whenever two shapes begin to
// overlap (a pair's collision algorithm and its manifold list) and frees them when they part, so a
// running game would touch the heap every time a shot nears a target. This allocator keeps every freed
// block on a free list of its size class and hands it out again: once the pairs of a level have come
// and gone a few times, stepping the world allocates nothing. Blocks come from operator new.
class PhysicsAllocator {
public:
    // Routes Bullet's allocations through this allocator. Idempotent; the physics world calls it
    // before it builds any Bullet object, as a block must be freed by the allocator that made it.
    static void Install();
    // Keeps at least `blocks` free blocks able to hold `bytes` each, so that that many later requests
    // of that size take nothing from the heap. Sizes beyond the pooled ones are ignored.
    static void Reserve(std::size_t bytes, std::size_t blocks);
    // The largest request kept on free lists.
    static constexpr std::size_t largestPooled = 64 * 1024;
};

} // namespace engine
