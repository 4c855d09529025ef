#include "game/stage/KeyboardHints.h"

#include <cstddef>

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace game {

TV_COMPONENT(KeyboardHints) {
    t.Field("Hints", &KeyboardHints::Hints);
    t.Field("TouchHints", &KeyboardHints::TouchHints);
}

namespace {

bool AnyKeyDown(const tv::Input& input) {
    for (size_t k = 1; k < static_cast<size_t>(tv::Key::Count); ++k)
        if (input.GetKeyDown(static_cast<tv::Key>(k))) return true;
    return false;
}

bool AnyTouch(const tv::Input& input) {
    for (const tv::PointerEvent& e : input.pointerEvents())
        if (e.phase == tv::PointerEvent::Phase::Down) return true;
    return false;
}

void SetActive(const std::vector<tv::Ref<tv::Object>>& objects, bool active) {
    for (const tv::Ref<tv::Object>& ref : objects)
        if (tv::Object* o = ref.Get(); o && o->activeSelf() != active) o->SetActive(active);
}

}  // namespace

void KeyboardHints::Start() {
    Show(false);
}

void KeyboardHints::Update() {
    const auto* input = world().GetSystem<tv::Input>();
    if (!input) return;
    // A touch in the same frame as a key is the later word: a phone with a keyboard case is
    // still played by thumb.
    if (AnyTouch(*input))
        Show(false);
    else if (AnyKeyDown(*input))
        Show(true);
}

void KeyboardHints::Show(bool show) {
    shown_ = show;
    SetActive(Hints, show);
    SetActive(TouchHints, !show);
}

}  // namespace game
