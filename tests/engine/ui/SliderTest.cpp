/*
 * Drags and sets a slider, and checks its value, the width of its fill and the calls its bindings
 * receive. Pointer positions map along the track from 0 to 1, and results outside that range are
 * held to its ends.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentType.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

struct SliderFixture : UiFixture {
    tv::Slider* slider = nullptr;
    tv::Image* fill = nullptr;
    SliderFixture() {
        tv::Image* track = Add<tv::Image>("Volume", {100, 100}, {200, 20});
        slider = track->gameObject().AddComponent<tv::Slider>();
        fill = Add<tv::Image>("Fill", {0, 0}, {0, 0}, &track->gameObject());
        // Anchored to the whole track with no size of its own, so the anchors alone decide how
        // much is filled.
        fill->anchorMin = {0, 0};
        fill->anchorMax = {1, 1};
        slider->fillRect = fill;
        slider->onValueChanged.push_back(Bind("Value"));
    }
};

TEST(Slider, DragSetsTheValueShowsItAndTellsTheBindings) {
    SliderFixture f;
    // The track runs from x 100 to 300, so 150 gives 0.25. The press alone already sets the value.
    f.Down(0, {150, 110});
    f.Move(0, {400, 110});  // past the end: held to 1
    f.Up(0, {400, 110});
    f.Frame();
    EXPECT_EQ(f.slider->value, 1);
    EXPECT_EQ(f.clicks->log, (std::vector<std::string>{"value 0.250000", "value 1.000000"}));
    // The game sets the value of a health bar directly; the fill follows by the next draw.
    f.slider->value = 0.5f;
    f.Frame();
    // Half of a 200 wide track that starts at 100.
    EXPECT_EQ(f.fill->canvasRect().max.x, 200);
}

TEST(Slider, NotInteractableIgnoresPointers) {
    SliderFixture f;
    f.slider->interactable = false;
    // Code may still set the value, held to 1; only pointers are ignored.
    f.slider->SetValue(2);
    EXPECT_EQ(f.slider->value, 1);
    f.Tap({110, 110});
    EXPECT_EQ(f.slider->value, 1);
}

}  // namespace
}  // namespace uitest
