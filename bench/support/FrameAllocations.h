#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>

#include "bench/support/AllocationCounter.h"

namespace benchsupport {

// What the measured part of each iteration (a frame, a call) allocates, reported as the
// "allocs/frame" counter that every benchmark shows beside its time.
class FrameAllocations {
public:
    void Begin() { before_ = AllocationCounter::Total(); }
    void End() { total_ += AllocationCounter::Total() - before_; }
    void Report(benchmark::State& state) const {
        state.counters["allocs/frame"] =
            benchmark::Counter(static_cast<double>(total_), benchmark::Counter::kAvgIterations);
    }

private:
    size_t before_ = 0;
    size_t total_ = 0;
};

}  // namespace benchsupport
