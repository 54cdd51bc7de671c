#pragma once
#include <cstddef>

namespace waypoint_test {

// Counts the heap allocations made through operator new in this test program since it was made.
class AllocationCounter {
public:
    AllocationCounter();
    std::size_t count() const;

private:
    std::size_t start;
};

} // namespace waypoint_test
