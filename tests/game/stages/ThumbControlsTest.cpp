// The play interface under thumbs: action buttons big enough for a thumb on a 6-inch phone and
// clear of the screen's edges, and the keyboard's names on them only while a keyboard is used.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"
#include "tests/game/stages/StagesFixture.h"

namespace stages {
namespace {

const char* const kActions[] = {"ButtonSword",    "ButtonKick",     "ButtonDash",
                                "ButtonSpecial1", "ButtonSpecial2", "ButtonSpecial3"};
// Under the stage's canvas: the keys' names, and the first stage's line of keys.
const char* const kKeyNames[] = {"GameUI/ButtonSword/Key", "GameUI/ButtonKick/Key",
                                 "GameUI/ButtonDash/Key",  "GameUI/ButtonMenu/Key",
                                 "GameUI/Joystick/Hint",   "Hint/Box/Keys"};
// What stands for the line of keys on a touch screen.
const char* const kTouchLine = "Stage/Canvas/Hint/Box/Touch";

// A 6-inch phone's short side, for the shape 20:9.
const double kShortSideMm = 6 * 25.4 * 9 / std::sqrt(20.0 * 20 + 9 * 9);

class ThumbControls : public StagesFixture, public ::testing::Test {
protected:
    tv::Rect Drawn(std::string_view path) {
        const tv::Object* o = Object(std::string("Stage/Canvas/GameUI/") + std::string(path));
        std::vector<tv::WidgetDraw> list;
        world.GetSystem<tv::UiSystem>()->GatherDrawList(list);
        for (const tv::WidgetDraw& d : list)
            if (o && d.widget == o->GetComponent<tv::Widget>()) return d.screenRect;
        ADD_FAILURE() << path << " is not drawn";
        return {};
    }
    int KeyNamesShown() {
        int n = 0;
        for (const char* name : kKeyNames)
            n += Object(std::string("Stage/Canvas/") + name)->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(ThumbControls, ActionButtonsAreNineMillimetresAndClearOfTheEdges) {
    Open(1);
    Object("Stage/Canvas/GameUI")->SetActive(true);
    struct Screen {
        int width, height;
    };
    for (const Screen s : {Screen{2400, 1080}, Screen{1920, 886}, Screen{1280, 720}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        world.GetSystem<tv::UiSystem>()->SetScreenSize(s.width, s.height);
        Frames(1);
        // Screen pixels per millimetre, were this screen's short side a 6-inch phone's.
        const double perMm = s.height / kShortSideMm;
        std::vector<tv::Rect> placed;
        for (const char* name : kActions) {
            SCOPED_TRACE(name);
            const tv::Rect r = Drawn(name);
            EXPECT_GE(std::min(r.width(), r.height()) / perMm, 9.0);
            EXPECT_GE(r.min.y / perMm, 5.0) << "in the gesture bar";
            EXPECT_GE((s.width - r.max.x) / perMm, 5.0) << "on the right edge";
            for (const tv::Rect& other : placed)
                EXPECT_TRUE(r.max.x <= other.min.x || other.max.x <= r.min.x ||
                            r.max.y <= other.min.y || other.max.y <= r.min.y)
                    << "overlaps another button";
            placed.push_back(r);
        }
        const tv::Rect stick = Drawn("Joystick");
        EXPECT_GE(stick.min.x / perMm, 5.0);
        EXPECT_GE(stick.min.y / perMm, 5.0);
        for (const tv::Rect& r : placed)
            EXPECT_LE(stick.max.x, r.min.x) << "the stick reaches under a button";
    }
}

TEST_F(ThumbControls, KeyNamesShowOnlyWhileTheKeyboardWasUsedLast) {
    Open(1);
    Frames(1);
    EXPECT_EQ(KeyNamesShown(), 0) << "before anything is used, as on a phone";
    EXPECT_TRUE(Object(kTouchLine)->activeSelf());
    Input().QueueKeyDown(tv::Key::D);
    Frames(1);
    EXPECT_EQ(KeyNamesShown(), 6);
    EXPECT_FALSE(Object(kTouchLine)->activeSelf());
    Input().QueueKeyUp(tv::Key::D);
    Frames(10);
    EXPECT_EQ(KeyNamesShown(), 6) << "the keyboard stays the last thing used";
    // A finger on an empty part of the screen.
    Input().QueuePointer({1, tv::PointerEvent::Phase::Down, {640, 500}});
    Frames(1);
    EXPECT_EQ(KeyNamesShown(), 0);
    EXPECT_TRUE(Object(kTouchLine)->activeSelf());
    Input().QueuePointer({1, tv::PointerEvent::Phase::Up, {640, 500}});
    Input().QueueKeyTap(tv::Key::Space);
    Frames(1);
    EXPECT_EQ(KeyNamesShown(), 6);
}

}  // namespace
}  // namespace stages
