#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace benchsupport {

namespace {

// Atomic: drivers and libraries may allocate from threads of their own.
std::atomic<size_t> gAllocations{0};

}  // namespace

size_t AllocationCounter::Total() {
    return gAllocations.load(std::memory_order_relaxed);
}

void AllocationCounter::Note() {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace benchsupport

// The replaced pair is malloc and free underneath; gcc cannot see that they match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    benchsupport::AllocationCounter::Note();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
