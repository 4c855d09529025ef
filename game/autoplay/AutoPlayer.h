#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/input/AxisSource.h"
#include "game/autoplay/FightBrain.h"
#include "game/autoplay/StageView.h"

namespace tv {
class Input;
class World;
}  // namespace tv

namespace game {

// The built-in player of `torvane --autoplay`. It plays through the input layer only, as a
// person with the on-screen stick and buttons would: at the end of every frame it looks at
// the world and queues the next frame's taps (Input::QueuePress by the buttons' object names),
// and it is one of the input's axis sources for the stick. In the menu it starts a new game and
// confirms it; in cut-scenes, at a game over and in the credits it waits; at a stage's clear it
// declines the store popup; in a stage it fights (FightBrain). Taps come with a person's pace,
// a fraction of a second apart, drawn from the world's random source, so that a run is the
// same for the same seed and frame time. While an input script holds the axes away from zero,
// the script's stick wins; the script's taps act beside the bot's.
class AutoPlayer : public tv::WorldSystem, public tv::AxisSource {
public:
    // The object names of the buttons it taps; the game's own by default.
    struct Buttons {
        std::string newGame = "ButtonNewGame";
        std::string newGameYes = "ButtonPopupYes";
        std::string storeNo = "ButtonFullNo";
        std::string sword = "ButtonSword";
        std::string kick = "ButtonKick";
        std::string dash = "ButtonDash";
        std::array<std::string, 3> special = {"ButtonSpecial1", "ButtonSpecial2", "ButtonSpecial3"};
    };

    // Taps are at least this far apart, each gap drawn anew; a menu button is tapped a moment
    // after it shows, as a person reads it first.
    static constexpr float kPaceMin = 0.15f;
    static constexpr float kPaceMax = 0.3f;
    static constexpr float kReadMin = 0.5f;
    static constexpr float kReadMax = 1.0f;

    // Plays the world's scenes through `hands`, the input it taps and leans the stick on
    // (normally the world's own).
    AutoPlayer(tv::World& world, tv::Input& hands);
    AutoPlayer(tv::World& world, tv::Input& hands, Buttons buttons);
    ~AutoPlayer() override;

    // Adds the player to a world that has its engine systems, with the game's button names;
    // null (and an error) when the world has no input. Logs "[AutoPlayer] playing".
    static AutoPlayer* Install(tv::World& world);

    tv::Vec2 Axes() const override;
    void OnFrameEnd() override;
    void OnSceneChanged() override;

    // What it has done so far, for whoever watches it (tests, a soak run's report).
    uint64_t taps() const { return taps_; }
    tv::Vec2 stick() const { return stick_; }

private:
    // A button the bot may tap, found by name and kept while the scene lasts.
    struct Button {
        const std::string* name = nullptr;
        tv::Ref<tv::Object> object;
        double shownSince = -1;  // when it was first seen pressable, for the menu's reading
        bool tapped = false;     // a one-time button of this scene
    };

    bool Pressable(Button& button);
    bool HandReady() const;
    void Tap(Button& button);
    // A one-time button (menu, popup) tapped once it has been on screen long enough to read.
    bool TapOnceRead(Button& button);
    void Fight();
    void Press(FightBrain::Press press);
    void Lean(tv::Vec2 ground);

    tv::Input& hands_;
    Buttons names_;
    Button newGame_, newGameYes_, storeNo_, sword_, kick_, dash_;
    std::array<Button, 3> special_;
    StageView view_;
    FightBrain brain_;

    tv::Vec2 stick_{0, 0};
    double nextTapAt_ = 0;
    double readFor_ = 0;
    uint64_t taps_ = 0;
};

}  // namespace game
