#pragma once

#include <filesystem>
#include <string>

namespace tv {

class SceneSource;
class World;

// Every engine system a run of the game has, added to a world in frame order: Input, UiSystem
// (routes this frame's pointers after Input made them current), PhysicsWorld, AnimationLibrary,
// AudioSystem, TweenSystem, RenderSettings, StoreSystem and AppInfo. The runner builds its
// world with this call and nothing else, so a test that does the same gets the runner's world:
//
//   tv::ContentLibrary content("tests/fixtures/game/mine");   // outlives the world
//   tv::World world;
//   tv::EngineServices::Settings settings;                    // store in memory, silent
//   settings.scenes = &content;
//   settings.deviceLanguage = "Korean";
//   std::string error;
//   ASSERT_TRUE(tv::EngineServices::Add(world, settings, error)) << error;
//   ASSERT_TRUE(world.LoadSceneNow("00.Boot", &error)) << error;
//   world.Step(1.0 / 60);
//
// A headless run also seeds world.random() (1 unless --seed) and, with its fixed frame delta,
// gives the world a SimulatedClock; a test that depends on either sets them itself.
class EngineServices {
public:
    struct Settings {
        // Animation files are read relative to this; scenes come from `scenes`.
        std::filesystem::path contentFolder;
        // The generated sounds: clip "Sword" is Sword.wav there.
        std::filesystem::path clipFolder;
        // Where save.db lives; empty keeps the store in memory for this world alone.
        std::filesystem::path dataFolder;
        // Headless: sound stays silent and web addresses are only traced, never opened.
        bool headless = true;
        std::string version;
        // The device language's name as given or detected ("Korean", "French"); the game
        // maps it onto its own language codes.
        std::string deviceLanguage;
        // Where World::LoadScene finds scenes, usually a ContentLibrary; null leaves it unset.
        SceneSource* scenes = nullptr;
    };

    // False, with the reason, when a service cannot start. A save file that cannot be used is
    // not such a reason: the store then runs in memory, with the error in the log.
    static bool Add(World& world, const Settings& settings, std::string& error);
};

}  // namespace tv
