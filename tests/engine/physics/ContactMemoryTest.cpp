#include "engine/physics/ContactMemory.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Serials come in runs as colliders are added, so pair keys do too.
uint64_t KeyOf(uint32_t low, uint32_t high) {
    return (uint64_t{low} << 32) | high;
}

// A fight for a few hundred steps: every step new pairs begin and the last step's end. The
// pairs touching are always found, their marks kept, and the memory of pairs that ended is
// swept out instead of piling up.
TEST(ContactMemory, KeepsThePairsThatTouchAndForgetsThoseThatEnded) {
    tv::ContactMemory memory;
    constexpr uint32_t kPerStep = 300;
    for (uint64_t step = 1; step <= 300; ++step) {
        const auto first = static_cast<uint32_t>(step * kPerStep);
        for (uint32_t i = 0; i < kPerStep; ++i) {
            ASSERT_EQ(memory.Find(KeyOf(first + i, first + i + 1)), nullptr);
            tv::ContactMemory::Entry& e = memory.Insert(KeyOf(first + i, first + i + 1));
            e.step = step;
            e.silent = i % 3 == 0;
        }
        memory.Sweep(step);
        for (uint32_t i = 0; i < kPerStep; ++i) {
            const tv::ContactMemory::Entry* e = memory.Find(KeyOf(first + i, first + i + 1));
            ASSERT_NE(e, nullptr) << step << " " << i;
            ASSERT_EQ(e->step, step);
            ASSERT_EQ(e->silent, i % 3 == 0);
        }
        ASSERT_LT(memory.size(), 8 * kPerStep) << step;
    }
}

}  // namespace
