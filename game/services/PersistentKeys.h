#pragma once

namespace game {

// Every key the game keeps in the persistent store. The names are what the save file holds,
// so they never change; a component that exposes a key as a field takes its default from
// here. Each key always holds the same kind of value.
struct PersistentKeys {
    // string: the language code the player last picked, or the one detected at first start.
    static constexpr const char* Language = "Language";
    // int: number of the stage most recently started (stage 10 kept as 1).
    static constexpr const char* ClearStage = "ClearStage";
    // int: the score carried from stage to stage.
    static constexpr const char* SaveScore = "SaveScore";
    // int: the hero's energy carried from stage to stage.
    static constexpr const char* Enegy = "Enegy";
    // int: index of the chosen graphics quality button.
    static constexpr const char* Graphics = "Graphics";
    static constexpr int GraphicsDefault = 2;
    // int: only its presence counts, written as 1.
    static constexpr const char* ShowCinematic = "ShowCinematic";
    // int 0 to 4: the advert pacing counter.
    static constexpr const char* AutoAd = "AutoAd";
};

}  // namespace game
