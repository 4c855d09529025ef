#include "engine/app/Application.h"
#include "game/autoplay/AutoPlayer.h"

// Where the game's content and its generated sounds are, as the build knows them; the
// command line can move the content (--content).
#ifndef TORVANE_CONTENT_DIR
#error "TORVANE_CONTENT_DIR must name the game's content folder"
#endif
#ifndef TORVANE_CLIP_DIR
#error "TORVANE_CLIP_DIR must name the folder of the generated sounds"
#endif
#ifndef TORVANE_VERSION
#error "TORVANE_VERSION must be the game's version"
#endif

namespace {

// The keys and gamepad buttons that press the stage's on-screen buttons, by the buttons' object
// names in the stage's interface (and a cut-scene's skip button, never on screen with the
// stage's menu button). They stay clear of the debug keys the hero and the cut-scenes
// read themselves (J K L ; I O and C) and of the movement keys (WASD and the arrows).
tv::ControlMap PlayControls() {
    using tv::GamepadButton;
    using tv::Key;
    tv::ControlMap m;
    m.keys = {
        {Key::Space, "ButtonSword"},   {Key::E, "ButtonKick"},        {Key::LShift, "ButtonDash"},
        {Key::RShift, "ButtonDash"},   {Key::Num1, "ButtonSpecial1"}, {Key::Num2, "ButtonSpecial2"},
        {Key::Num3, "ButtonSpecial3"}, {Key::Escape, "ButtonMenu"},   {Key::Escape, "ButtonSkip"},
        {Key::Return, "ButtonSkip"},
    };
    m.pads = {
        {GamepadButton::A, "ButtonSword"},
        {GamepadButton::X, "ButtonKick"},
        {GamepadButton::B, "ButtonDash"},
        {GamepadButton::Y, "ButtonSpecial1"},
        {GamepadButton::LeftShoulder, "ButtonSpecial2"},
        {GamepadButton::RightShoulder, "ButtonSpecial3"},
        {GamepadButton::Start, "ButtonMenu"},
        {GamepadButton::Start, "ButtonSkip"},
    };
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    tv::AppConfig config;
    config.bootScene = "00.Boot";
    config.title = "Torvane";
    config.version = TORVANE_VERSION;
    config.contentFolder = TORVANE_CONTENT_DIR;
    config.clipFolder = TORVANE_CLIP_DIR;
    config.controls = PlayControls();
    config.installAutoplay = [](tv::World& world) { game::AutoPlayer::Install(world); };
    tv::Application app(std::move(config));
    return app.Run(argc, argv);
}
