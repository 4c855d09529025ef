/*
 * Turns pointer events into two flags, held and over, and runs the onClick bindings when a held
 * press is released over the button. The tint is worked out afresh from those flags and
 * interactable after each event and again in LateUpdate, so no separate look state can fall out of
 * step.
 */
#include "engine/ui/Button.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace tv {

TV_COMPONENT(Button) {
    t.Field("interactable", &Button::interactable);
    t.Field("onClick", &Button::onClick);
    t.Field("normalColour", &Button::normalColour);
    t.Field("pressedColour", &Button::pressedColour);
    t.Field("disabledColour", &Button::disabledColour);
    t.Field("targetGraphic", &Button::targetGraphic);
    t.Method("Press", &Button::Press);
}

void Button::Press() {
    if (!CanPress()) return;
    // By index: a handler may add bindings, or load a scene that ends this button.
    for (size_t i = 0; i < onClick.size(); ++i) {
        // A failed binding is reported once per object name and index, and the bindings after it
        // still run.
        if (!onClick[i].Invoke()) {
            Log::WarningOnce("button-binding:" + gameObject().name() + ":" + std::to_string(i),
                             "[Button] " + gameObject().name() + ": onClick " + std::to_string(i) +
                                 " has no target left to call");
        }
    }
}

void Button::SetInteractable(bool on) {
    interactable = on;
    ApplyLook();
}

void Button::OnEnable() {
    ApplyLook();
}

void Button::OnDisable() {
    // Disabling in mid-press drops the press: a release arriving later finds held_ false and runs
    // nothing.
    held_ = false;
    over_ = false;
    ApplyLook();
}

void Button::LateUpdate() {
    // The game flips `interactable` directly (a skill recharging); show it by the next draw.
    ApplyLook();
}

void Button::OnPointerDown(Vec2) {
    held_ = true;
    over_ = true;
    ApplyLook();
}

void Button::OnPointerMove(Vec2, bool over) {
    over_ = over;
    ApplyLook();
}

void Button::OnPointerUp(Vec2, bool over) {
    // Kept before the flags are cleared. Press comes last, so nothing here touches the button
    // after its handlers have run.
    const bool wasHeld = held_;
    held_ = false;
    over_ = false;
    ApplyLook();
    if (wasHeld && over) Press();
}

Widget* Button::graphic() const {
    if (Widget* w = targetGraphic.Get()) return w;
    return GetComponent<Widget>();
}

void Button::ApplyLook() {
    Widget* g = graphic();
    if (!g) return;
    if (!interactable)
        g->SetTint(disabledColour);
    else if (pressed())
        g->SetTint(pressedColour);
    else
        g->SetTint(normalColour);
}

}  // namespace tv
