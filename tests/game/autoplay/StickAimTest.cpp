// The stick's push for a wished direction, turned back through the hero's own rule (the push
// (h, -v, 0) through the camera's rotation, then (w.x, -w.z) on the ground), walks him that way
// whatever way the camera looks down on the street. (A camera looking dead level would leave
// the stick no way into the depth at all.)
#include <gtest/gtest.h>

#include <cmath>

#include "game/autoplay/StickAim.h"

namespace {

struct Row {
    const char* camera;
    tv::Vec3 euler;  // degrees
};

class StickAimWalks : public ::testing::TestWithParam<Row> {};

TEST_P(StickAimWalks, TheHeroAlongTheWishedDirection) {
    const tv::Quat camera = glm::quat(glm::radians(GetParam().euler));
    for (const tv::Vec2 wish : {tv::Vec2{1, 0}, tv::Vec2{-1, 0}, tv::Vec2{0, 1}, tv::Vec2{0.3f, -1},
                                tv::Vec2{-2, 0.5f}}) {
        const tv::Vec2 push = game::StickAim::Toward(camera, wish);
        EXPECT_LE(std::max(std::abs(push.x), std::abs(push.y)), 1.0f + 1e-5f);
        const tv::Vec3 w = camera * tv::Vec3{push.x, -push.y, 0};
        const tv::Vec2 walked = glm::normalize(tv::Vec2{w.x, -w.z});
        EXPECT_NEAR(glm::dot(walked, glm::normalize(wish)), 1.0f, 1e-4f)
            << "wish " << wish.x << "," << wish.y;
    }
    EXPECT_EQ(game::StickAim::Toward(camera, {0, 0}), tv::Vec2(0, 0));
}

INSTANTIATE_TEST_SUITE_P(Cameras, StickAimWalks,
                         ::testing::Values(Row{"LookingDown", {25, 0, 0}}, Row{"Steep", {70, 0, 0}},
                                           Row{"TurnedAndDown", {30, -35, 0}}),
                         [](const ::testing::TestParamInfo<Row>& row) {
                             return std::string(row.param.camera);
                         });

}  // namespace
