#include <gtest/gtest.h>

#include <array>

#include "engine/core/CopyMap.h"
#include "engine/core/Ref.h"
#include "engine/core/SizePool.h"
#include "engine/core/World.h"

namespace {

class Marker : public tv::Trackable {};

// Found before and after sorting, missing ones null, and a cleared map as good as new.
TEST(CopyMap, FindsEveryCopyBeforeAndAfterSealingAndAfterClearing) {
    std::array<Marker, 6> from;
    std::array<Marker, 6> to;
    tv::CopyMap map;
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(map.empty());
        // Added out of address order, so that sealing has to sort.
        for (size_t i : {3u, 0u, 5u, 1u, 4u})
            map.Add(&from[i], &to[i]);
        EXPECT_EQ(map.size(), 5u);
        for (bool sealed : {false, true}) {
            if (sealed) map.Seal();
            for (size_t i : {0u, 1u, 3u, 4u, 5u})
                EXPECT_EQ(map.Find(&from[i]), &to[i]) << "entry " << i << " sealed " << sealed;
            EXPECT_EQ(map.Find(&from[2]), nullptr);
            EXPECT_EQ(map.Find(&to[0]), nullptr);
        }
        map.clear();
    }
}

// Objects go back to a pool when destroyed and the next one may take the same memory: a
// reference to the old one still reads empty and never names the new one.
TEST(ObjectMemory, AReferenceToADestroyedObjectStaysEmptyWhenItsMemoryIsReused) {
    if (!tv::SizePool::Pooled()) GTEST_SKIP() << "a sanitizer build hands memory back to the heap";
    tv::World world;
    tv::Object& first = world.CreateObject("Spark");
    const void* memory = &first;
    tv::Ref<tv::Object> old = &first;
    world.DestroyNow(&first);
    world.Step(1.0 / 60.0);
    EXPECT_EQ(old.Get(), nullptr);
    bool reused = false;
    for (int i = 0; i < 4 && !reused; ++i) {
        tv::Object& fresh = world.CreateObject("Spark");
        reused = &fresh == memory;
        EXPECT_EQ(old.Get(), nullptr);
        EXPECT_EQ(tv::Ref<tv::Object>(&fresh).Get(), &fresh);
    }
    EXPECT_TRUE(reused);  // the pool hands the memory out again
}

}  // namespace
