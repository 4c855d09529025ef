#pragma once

#include <cstddef>

namespace benchsupport {

// Every allocation the process makes through operator new is counted (the counting operator
// new lives with this class), so that a benchmark can show what a frame allocates once warm.
// Allocators of other libraries can be routed through Note() to be counted too.
class AllocationCounter {
public:
    // Allocations since the process started.
    static size_t Total();
    // Counts one allocation made outside operator new.
    static void Note();
};

}  // namespace benchsupport
