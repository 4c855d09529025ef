#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <string>

#include "engine/app/TempFolder.h"
#include "tests/system/BinaryRun.h"

namespace {

// The menu as the player first sees it is never a still picture: the hero stands in his idle
// in a street that moves. Frames two seconds apart differ in many pixels.
TEST(MenuLook, TheMenuMovesBetweenThreeAndFiveSeconds) {
    tv::TempFolder scratch;
    std::string error;
    ASSERT_TRUE(scratch.Create("torvane-menu-", error)) << error;
    std::string shots[2];
    const char* times[2] = {"3", "5"};
    for (int i = 0; i < 2; ++i) {
        shots[i] = (scratch.path() / (std::string("menu") + times[i] + ".png")).string();
        const systest::BinaryResult r =
            systest::RunBinary({"--headless", "--seed", "1", "--device-language", "English",
                                "--data-dir", (scratch.path() / times[i]).string(), "--screenshot",
                                shots[i], "--screenshot-at", times[i]},
                               scratch.path() / "home");
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    int w[2], h[2], n[2];
    unsigned char* a = stbi_load(shots[0].c_str(), &w[0], &h[0], &n[0], 3);
    unsigned char* b = stbi_load(shots[1].c_str(), &w[1], &h[1], &n[1], 3);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(w[0] * h[0], w[1] * h[1]);
    int changed = 0;
    for (int p = 0; p < w[0] * h[0]; ++p) {
        const int d = std::abs(a[p * 3] - b[p * 3]) + std::abs(a[p * 3 + 1] - b[p * 3 + 1]) +
                      std::abs(a[p * 3 + 2] - b[p * 3 + 2]);
        if (d > 6) ++changed;
    }
    stbi_image_free(a);
    stbi_image_free(b);
    EXPECT_GT(changed, 2000);
}

}  // namespace
