/*
 * Moves the hero about in the "Field" scene and compares the camera's position before and after a
 * few frames. Following starts switched off, so each test places the hero first and then calls
 * Track. A last test reads the camera that the setting component has found, or the error it logs.
 */
#include <string>

#include "engine/render/Camera.h"
#include "game/stage/CameraFollow.h"
#include "game/stage/CameraSetting.h"
#include "tests/game/stage/StageFixture.h"

namespace game::test {
namespace {

class CameraTest : public StageFixture {
protected:
    // The scene runs one frame before a test body begins, so the positions read there are those of
    // a scene already under way.
    void SetUp() override {
        StageFixture::SetUp();
        Open("Field");
        Frames(1);
    }
    tv::Transform& Camera() { return Object("Stage/Main Camera").transform(); }
    tv::Transform& Hero() { return Object("Torvane").transform(); }
    void Track() { Object("Stage/Main Camera").GetComponent<CameraFollow>()->SetEnabled(true); }
};

struct OffsetRow {
    std::string name;
    float heroOffset;  // hero x minus camera x, the camera at x 2
    float cameraMove;
};

class DeadZone : public CameraTest, public ::testing::WithParamInterface<OffsetRow> {};

// The hero may stand up to 1 from the camera on either side before it moves, and then it covers
// just the excess. At an offset of 1.5 it moves 0.5, at -2 it moves -1, and at exactly 1 it stays.
TEST_P(DeadZone, DragsTheCameraSoThatTheHeroStandsOnItsEdge) {
    const OffsetRow& row = GetParam();
    Hero().SetLocalPosition({2 + row.heroOffset, 0, 4});
    const tv::Vec3 start = Camera().localPosition();
    Track();
    Frames(1);
    const tv::Vec3 now = Camera().localPosition();
    EXPECT_FLOAT_EQ(now.x - start.x, row.cameraMove);
    EXPECT_EQ(now.y, start.y);
    EXPECT_EQ(now.z, start.z);
}

INSTANTIATE_TEST_SUITE_P(Camera, DeadZone,
                         ::testing::Values(OffsetRow{"Inside", 0.5f, 0},
                                           OffsetRow{"OnTheRightEdge", 1, 0},
                                           OffsetRow{"OnTheLeftEdge", -1, 0},
                                           OffsetRow{"PastTheRight", 1.5f, 0.5f},
                                           OffsetRow{"PastTheLeft", -2, -1}),
                         ByRowName());

// With the hero at x 6 the camera goes to 5, one short of him. His next place, x 5.5, is within 1
// of that, so the camera stays, and his new height and depth leave it alone as well.
TEST_F(CameraTest, TracksOnlyOnceSwitchedOnAndNeverFollowsHeightOrDepth) {
    Hero().SetLocalPosition({6, 0, 4});
    const tv::Vec3 start = Camera().localPosition();
    Frames(10);
    EXPECT_EQ(Camera().localPosition(), start);
    Track();
    Frames(1);
    EXPECT_FLOAT_EQ(Camera().localPosition().x, 5);
    Hero().SetLocalPosition({5.5f, 4, 9});
    Frames(3);
    EXPECT_EQ(Camera().localPosition(), tv::Vec3(5, start.y, start.z));
}

TEST_F(CameraTest, TheSettingFindsItsCameraOrSaysItHasNone) {
    EXPECT_TRUE(Object("Stage/Main Camera").GetComponent<CameraSetting>()->GetCamera);
    EXPECT_FALSE(Object("No Camera").GetComponent<CameraSetting>()->GetCamera);
    EXPECT_TRUE(Logged("E [CameraSetting] GetCamera not found"));
}

}  // namespace
}  // namespace game::test
