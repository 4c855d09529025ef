/*
 * Gives the combo tests a world with fixed options, stepped in frames of kFrame, and short ways to
 * reach its characters and their animator values. Look-ups go from a path to an object and from
 * there to its character component, and report a test failure when either is not found.
 */
#include "tests/game/combos/ArenaFixture.h"

#include "engine/anim/Animator.h"
#include "game/services/SoundType.h"

namespace game::test {

namespace {

gametest::GameWorld::Options WorldOptions() {
    gametest::GameWorld::Options o;
    o.folder = "combos";
    o.frame = kFrame;
    o.logLevel = tv::LogLevel::Info;
    // Short clips, so that the pool is free again long before the next swing.
    o.clips = gametest::GameWorld::ClipsFor<SoundType>(0.02);
    return o;
}

}  // namespace

ArenaFixture::ArenaFixture() : GameWorld(WorldOptions()) {}

void ArenaFixture::Load(const std::string& scene) {
    GameWorld::Load(scene);
    Frames(1);
}

// Now() shows the end of the last frame, so the target lies one frame after the given time:
// RunThrough(0.2) stops at 0.21. The 1e-6 keeps rounding from adding a frame, and a time already
// passed runs none.
void ArenaFixture::RunThrough(double time) {
    while (Now() < time + kFrame - 1e-6)
        Frames(1);
}

tv::Object& ArenaFixture::Object(std::string_view path) {
    tv::Object* o = world.Find(path, true);
    if (!o) ADD_FAILURE() << "no object " << path;
    return *o;
}

CharacterControl& ArenaFixture::Character(std::string_view path) {
    auto* c = Object(path).GetComponent<CharacterControl>();
    if (!c) ADD_FAILURE() << "no CharacterControl on " << path;
    return *c;
}

int ArenaFixture::AnimInt(CharacterControl& c, std::string_view name) {
    return c.animatorModel ? c.animatorModel->GetInteger(name) : -1;
}

bool ArenaFixture::AnimBool(CharacterControl& c, std::string_view name) {
    return c.animatorModel && c.animatorModel->GetBool(name);
}

}  // namespace game::test
