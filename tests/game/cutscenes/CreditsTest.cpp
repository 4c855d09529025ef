// The credits roll up the screen, stop with the thanks in the middle, and Back still goes to
// the menu.
#include <gmock/gmock.h>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/AutoScroll.h"
#include "engine/ui/Widget.h"
#include "tests/game/cutscenes/CutsceneFixture.h"

namespace cutscenetest {
namespace {

using ::testing::IsEmpty;

class Credits : public CutsceneFixture {
protected:
    // The top edge, with y growing upwards from the bottom of the screen. A missing object fails
    // the test and gives 0.
    float Top(const char* path) {
        tv::Object* o = world.Find(path, true);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponent<tv::Widget>()->screenRect().max.y : 0;
    }
};

TEST_F(Credits, RollUpAndStopWithTheThanksInTheMiddle) {
    Start("01.Credit");
    const float title = Top("Canvas/Roll/Title");
    const float thanks = Top("Canvas/Roll/Thank You");
    // With even its top edge under 0, no part of the thanks is showing.
    EXPECT_LT(thanks, 0) << "the thanks start below the screen";
    EXPECT_GT(title, 600) << "the title starts on it";

    Seconds(1);
    EXPECT_EQ(Top("Canvas/Roll/Title"), title) << "a moment to read before it rolls";
    Seconds(4);
    // The first second stood still, so this rise belongs to the four after it: 60 to 200 units
    // means 15 to 50 a second on average.
    const float rolled = Top("Canvas/Roll/Title") - title;
    EXPECT_GT(rolled, 60);
    EXPECT_LT(rolled, 200);

    tv::AutoScroll* roll = world.Find("Canvas/Roll", true)->GetComponent<tv::AutoScroll>();
    ASSERT_TRUE(RunUntil([&] { return roll->finished(); }, 40));
    const tv::Rect end =
        world.Find("Canvas/Roll/Thank You")->GetComponent<tv::Widget>()->screenRect();
    // The centre of the thanks may lie from 280 to 440, within 80 of the middle of a screen 720
    // high.
    EXPECT_NEAR((end.min.y + end.max.y) / 2, 720 / 2, 80);
    Seconds(2);
    EXPECT_EQ(world.Find("Canvas/Roll/Thank You")->GetComponent<tv::Widget>()->screenRect().min.y,
              end.min.y)
        << "it stays once it has stopped";

    // The press is only queued here; the frames run by RunUntilScene deliver it, after the roll
    // has finished.
    world.GetSystem<tv::Input>()->QueuePress("ButtonBack");
    ASSERT_TRUE(RunUntilScene("01.Menu", 2));
    EXPECT_THAT(Problems(), IsEmpty());
}

}  // namespace
}  // namespace cutscenetest
