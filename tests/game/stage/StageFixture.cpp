/*
 * Runs stage scenes in a simulated world at a fixed frame length and gives tests short ways to
 * look into them. Open has to come first, since Object and Character search the loaded world by
 * path. LiveZombies and Kill work on the fighters found there, and the remaining helpers search
 * the recorded trace and log.
 */
#include "tests/game/stage/StageFixture.h"

#include <algorithm>

#include "game/services/BGMType.h"
#include "game/services/SoundType.h"

namespace game::test {

namespace {

gametest::GameWorld::Options WorldOptions() {
    gametest::GameWorld::Options o;
    o.folder = "stage";
    o.frame = kFrame;
    o.logLevel = tv::LogLevel::Info;
    o.clips = gametest::GameWorld::ClipsFor<SoundType>(0.02);
    for (const gametest::GameWorld::Clip& c : gametest::GameWorld::ClipsFor<BGMType>(0.02))
        o.clips.push_back(c);
    return o;
}

}  // namespace

StageFixture::StageFixture() : GameWorld(WorldOptions()) {}

void StageFixture::Open(const std::string& scene) {
    Load("Boot");
    // The boot scene gets one frame to start its services before the stage is loaded.
    Frames(1);
    Load(scene);
}

tv::Object& StageFixture::Object(std::string_view path) {
    tv::Object* o = world.Find(path, true);
    if (!o) ADD_FAILURE() << "no object " << path;
    return *o;
}

CharacterControl& StageFixture::Character(std::string_view path) {
    auto* c = Object(path).GetComponent<CharacterControl>();
    if (!c) ADD_FAILURE() << "no CharacterControl on " << path;
    return *c;
}

std::vector<CharacterControl*> StageFixture::LiveZombies() const {
    std::vector<CharacterControl*> out;
    for (const auto& o : world.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        auto* c = o->GetComponent<CharacterControl>();
        if (c && !c->IsPlayer && !c->IsDie() && !c->IsWake && !c->IsUnderGround) out.push_back(c);
    }
    return out;
}

void StageFixture::Kill(CharacterControl& zombie) {
    // Passes the whole remaining energy as a loss: with Enegy at 30 the call is AddEnegy(-30,
    // false).
    zombie.AddEnegy(-zombie.Enegy, false);
}

std::vector<std::string> StageFixture::Traced(std::string_view kind) const {
    std::vector<std::string> out;
    // The space closes the kind, so "sound" finds "sound Button" and returns "Button", but does
    // not match a longer word that begins the same way.
    const std::string prefix = std::string(kind) + " ";
    for (const Line& l : trace)
        if (l.text.rfind(prefix, 0) == 0) out.push_back(l.text.substr(prefix.size()));
    return out;
}

bool StageFixture::Logged(std::string_view text) const {
    return std::any_of(log.begin(), log.end(), [&](const Line& l) { return l.text == text; });
}

double StageFixture::FirstTraced(std::string_view text) const {
    for (const Line& l : trace)
        if (l.text == text) return l.time;
    return -1;
}

}  // namespace game::test
