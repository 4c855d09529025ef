/*
 * Picks what to do at each frame's end and turns it into a queued press and a stick position that
 * the input reads through Axes. Menu and popup buttons come first and hold everything else back
 * while they wait. Otherwise StageView reads the stage, FightBrain decides on it, and Press and
 * Lean carry the decision out. Presses go through Tap, which also draws the time of the next one,
 * so menus and fights share one pace.
 */
#include "game/autoplay/AutoPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Pressable.h"
#include "engine/render/Camera.h"
#include "game/autoplay/StickAim.h"

namespace game {

AutoPlayer::AutoPlayer(tv::World& world, tv::Input& hands) : AutoPlayer(world, hands, Buttons{}) {}

AutoPlayer::AutoPlayer(tv::World& world, tv::Input& hands, Buttons buttons)
    : tv::WorldSystem(world), hands_(hands), names_(std::move(buttons)) {
    // Each button points into this object's own names_, so the player must stay where it was
    // built: a copy's buttons would still point at the first one's names.
    newGame_.name = &names_.newGame;
    newGameYes_.name = &names_.newGameYes;
    storeNo_.name = &names_.storeNo;
    sword_.name = &names_.sword;
    kick_.name = &names_.kick;
    dash_.name = &names_.dash;
    for (size_t i = 0; i < special_.size(); ++i)
        special_[i].name = &names_.special[i];
    hands_.AddAxisSource(this);
}

// The input and the player go down with their world together, after its last frame; the
// input may already be gone, so it is not told.
AutoPlayer::~AutoPlayer() = default;

AutoPlayer* AutoPlayer::Install(tv::World& world) {
    tv::Input* input = world.GetSystem<tv::Input>();
    if (!input) {
        tv::Log::Error("[AutoPlayer] the world has no input to play through");
        return nullptr;
    }
    AutoPlayer& player = world.AddSystem<AutoPlayer>(*input);
    tv::Log::Info("[AutoPlayer] playing");
    return &player;
}

tv::Vec2 AutoPlayer::Axes() const {
    // A script that holds the stick has it to itself.
    const tv::Vec2 script = hands_.scriptAxes();
    if (script.x != 0 || script.y != 0) return {0, 0};
    return stick_;
}

// The cached objects belong to the scene that is gone. nextTapAt_ is kept, so the pace between
// taps holds across the change.
void AutoPlayer::OnSceneChanged() {
    for (Button* b : {&newGame_, &newGameYes_, &storeNo_, &sword_, &kick_, &dash_, &special_[0],
                      &special_[1], &special_[2]}) {
        b->object.Reset();
        b->shownSince = -1;
        b->tapped = false;
    }
    brain_.Reset();
    stick_ = {0, 0};
}

void AutoPlayer::OnFrameEnd() {
    // Cleared first, so that every early return below leaves the stick at rest rather than on the
    // last frame's push.
    stick_ = {0, 0};
    // The menu: a new game, then its confirmation.
    if (TapOnceRead(newGameYes_) || TapOnceRead(newGame_)) return;
    // A stage's clear offers the store page: no, thanks.
    if (TapOnceRead(storeNo_)) return;
    // The flag stays up until OnSceneChanged, so there is no more fighting in this scene.
    if (storeNo_.tapped) return;  // the clear plays out
    Fight();
}

bool AutoPlayer::Pressable(Button& button) {
    if (button.name->empty()) return false;
    tv::Object* o = button.object.Get();
    // An object destroyed during the scene is looked up again by name, so a button that is rebuilt
    // is found.
    if (!o || o->destroyed()) {
        o = world().Find(*button.name, true);
        button.object = o;
        if (!o) return false;
    }
    if (!o->activeInHierarchy()) return false;
    const tv::Pressable* p = o->GetComponent<tv::Pressable>();
    return p && p->isActiveAndEnabled() && p->CanPress();
}

bool AutoPlayer::HandReady() const {
    return world().time().unscaledTime() >= nextTapAt_;
}

void AutoPlayer::Tap(Button& button) {
    hands_.QueuePress(*button.name);
    ++taps_;
    // Unscaled time keeps the pace while the game is paused. A tap at 10.0 that draws 0.2 holds
    // the next one back until 10.2.
    nextTapAt_ = world().time().unscaledTime() + world().random().Range(kPaceMin, kPaceMax);
}

// True means the button has this frame, tapped or still being read, and the caller must do nothing
// else.
bool AutoPlayer::TapOnceRead(Button& button) {
    if (button.tapped || !Pressable(button)) {
        // A button that hides before its tap has to be read from the start when it shows again.
        button.shownSince = -1;
        return false;
    }
    const double now = world().time().unscaledTime();
    if (button.shownSince < 0) {
        button.shownSince = now;
        readFor_ = world().random().Range(kReadMin, kReadMax);
    }
    // While it is being read nothing else is done.
    if (now - button.shownSince < readFor_ || !HandReady()) return true;
    Tap(button);
    button.tapped = true;
    return true;
}

void AutoPlayer::Fight() {
    const double now = world().time().unscaledTime();
    if (!view_.Read(world(), now)) return;
    const StageView::Area& area = view_.area();
    if (area.paused || area.gameOver) return;

    FightBrain::Hands hands;
    // The brain is asked even when the hand is not ready, since it steers the stick between taps
    // as well.
    hands.ready = HandReady();
    hands.sword = Pressable(sword_);
    hands.kick = Pressable(kick_);
    hands.dash = Pressable(dash_);
    for (size_t i = 0; i < special_.size(); ++i)
        hands.special[i] = Pressable(special_[i]);
    // No sword on screen, no fight: the play interface is not up yet.
    if (!hands.sword) return;

    const FightBrain::Intent intent = brain_.Decide(view_, hands, now, world().random());
    Lean(intent.move);
    Press(intent.press);
}

void AutoPlayer::Press(FightBrain::Press press) {
    switch (press) {
        case FightBrain::Press::None:
            return;
        case FightBrain::Press::Sword:
            return Tap(sword_);
        case FightBrain::Press::Kick:
            return Tap(kick_);
        case FightBrain::Press::Dash:
            return Tap(dash_);
        case FightBrain::Press::Special1:
            return Tap(special_[0]);
        case FightBrain::Press::Special2:
            return Tap(special_[1]);
        case FightBrain::Press::Special3:
            return Tap(special_[2]);
    }
}

void AutoPlayer::Lean(tv::Vec2 ground) {
    const tv::Camera* camera = tv::Camera::Main(world());
    // Without a main camera the identity rotation stands in, so the ground direction is taken
    // unturned.
    const tv::Quat turn = camera ? camera->transform().rotation() : tv::Quat(1, 0, 0, 0);
    stick_ = StickAim::Toward(turn, ground);
}

}  // namespace game
