#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/input/ControlMap.h"

namespace tv {

class World;

// What the game tells the runner about itself; the command line can move the folders.
struct AppConfig {
    std::string bootScene;
    std::string title;
    std::string version;
    std::filesystem::path contentFolder;  // scenes, templates, animations (--content)
    std::filesystem::path clipFolder;     // the sounds and music made at build time
    std::filesystem::path spriteFolder;   // images NAME.png; empty: the renderer's own shapes
    // The keys and gamepad buttons that press the game's on-screen buttons in a window.
    ControlMap controls;
    // Puts the game's own player into the world, for --autoplay. It is called once the
    // engine's systems are in, before the first scene loads; a game without one leaves it
    // empty and --autoplay only warns.
    std::function<void(World&)> installAutoplay;
};

}  // namespace tv
