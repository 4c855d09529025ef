/*
 * Runs an AutoScroll on a panel frame by frame and compares the distance travelled with the
 * panel's position. The table covers delay, direction, end and looping, and the later tests cover
 * pausing, disabling, restarting and an object that has no widget. Time passes only through the
 * fixture's frames, so each expected value is speed times the seconds spent rolling.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/ui/AutoScroll.h"
#include "engine/ui/Panel.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

constexpr tv::Vec2 kStart{30, -200};

// A roll placed at kStart on the canvas.
struct Roll {
    // Must stay the first member: the initializers of panel and scroll below use it.
    UiFixture f;
    tv::Panel* panel = f.Add<tv::Panel>("Roll", kStart, {400, 1200});
    tv::AutoScroll* scroll = panel->gameObject().AddComponent<tv::AutoScroll>();

    Roll(float speed, float distance, float delay, bool loop) {
        scroll->speed = speed;
        scroll->distance = distance;
        scroll->delay = delay;
        scroll->loop = loop;
    }
    // Adding 0.5 rounds to the nearest whole frame, so a quotient just under an integer does not
    // lose one.
    void Seconds(double s) { f.Frame(static_cast<int>(s / kDt + 0.5)); }
    float y() const { return panel->anchoredPosition.y; }
};

struct RollCase {
    const char* what;
    float speed, distance, delay;
    bool loop;
    double seconds;
    // Signed like the speed: negative when the roll goes down.
    float travelled;
    bool finished;
};

TEST(AutoScroll, RollsFromWhereTheSceneLeftIt) {
    // At speed 40 with a 0.5 s delay, 1.5 s leaves 1 s of rolling, which is 40. The loop's cycle
    // is 3 s, so 3.25 s falls in the second delay (0) and 4.5 s is 1 s into the second roll (40).
    const RollCase cases[] = {
        {"waits out its delay", 40, 100, 0.5f, false, 0.25, 0, false},
        {"rolls up after its delay", 40, 100, 0.5f, false, 1.5, 40, false},
        {"stops exactly at its end", 40, 100, 0.5f, false, 5, 100, true},
        {"a negative speed rolls down", -40, 100, 0, false, 1, -40, false},
        // A cycle is the delay and 2.5 s of rolling.
        {"a loop starts over, delay and all", 40, 100, 0.5f, true, 3.25, 0, false},
        {"a loop rolls again after its delay", 40, 100, 0.5f, true, 4.5, 40, false},
        {"no distance rolls on for ever", 40, 0, 0, false, 10, 400, false},
        {"no speed stands still", 0, 100, 0, false, 2, 0, false},
    };
    for (const RollCase& c : cases) {
        SCOPED_TRACE(c.what);
        Roll roll(c.speed, c.distance, c.delay, c.loop);
        roll.Seconds(c.seconds);
        EXPECT_NEAR(roll.scroll->travelled(), c.travelled, 1e-3f);
        EXPECT_NEAR(roll.y(), kStart.y + c.travelled, 1e-3f);
        // Compared exactly, since a roll must leave x untouched.
        EXPECT_EQ(roll.panel->anchoredPosition.x, kStart.x);
        EXPECT_EQ(roll.scroll->finished(), c.finished);
    }
}

TEST(AutoScroll, APauseOrADisabledRollHoldsItAndRestartPutsItBack) {
    Roll roll(40, 400, 0, false);
    roll.Seconds(1);
    const float rolled = roll.y();
    EXPECT_NEAR(rolled, kStart.y + 40, 1e-3f);

    // Frames still run at time scale 0, but they must add no distance.
    roll.f.world.SetTimeScale(0);
    roll.Seconds(1);
    EXPECT_EQ(roll.y(), rolled);
    roll.f.world.SetTimeScale(1);
    roll.scroll->SetEnabled(false);
    roll.Seconds(1);
    EXPECT_EQ(roll.y(), rolled);
    roll.scroll->SetEnabled(true);
    roll.Seconds(1);
    // Four seconds of frames have run, but only the first and the last count: 2 * 40 = 80.
    EXPECT_NEAR(roll.y(), kStart.y + 80, 1e-3f);

    roll.scroll->Restart();
    // Restart moves the panel back at once, without waiting for a frame.
    EXPECT_EQ(roll.y(), kStart.y);
    roll.Seconds(0.5);
    EXPECT_NEAR(roll.y(), kStart.y + 20, 1e-3f);
}

TEST(AutoScroll, WithoutAWidgetItSaysSoOnceAndDoesNothing) {
    std::vector<std::string> lines;
    tv::Log::ResetOnce();
    tv::Log::SetCapture([&](tv::LogLevel, std::string_view l) { lines.emplace_back(l); });
    UiFixture f;
    // The object hangs under the canvas but has no panel, image or other widget to move.
    tv::Object& bare = f.world.CreateObject("Bare", &f.canvasObject.transform());
    tv::AutoScroll* scroll = bare.AddComponent<tv::AutoScroll>();
    f.Frame(60);
    // The capture holds a reference to lines, so it is removed before lines goes out of scope.
    tv::Log::SetCapture(nullptr);
    // Sixty frames must give one message, not one per frame.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("[AutoScroll] Canvas/Bare: no widget"), std::string::npos) << lines[0];
    EXPECT_EQ(scroll->travelled(), 0);
}

}  // namespace
}  // namespace uitest
