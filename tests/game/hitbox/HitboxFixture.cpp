/*
 * Gives the hitbox tests a game world that advances in frames of kFrame, and helpers to look into
 * it. A test loads a scene first, then finds objects by path, lets time run and reads back what
 * was spawned, logged or traced. Failed lookups are recorded as test failures with the path or the
 * reason.
 */
#include "tests/game/hitbox/HitboxFixture.h"

#include "game/services/SoundType.h"

namespace game::test {

namespace {

gametest::GameWorld::Options WorldOptions() {
    gametest::GameWorld::Options o;
    o.folder = "hitbox";
    o.frame = kFrame;
    o.logLevel = tv::LogLevel::Info;
    o.clips = gametest::GameWorld::ClipsFor<SoundType>(0.02);
    return o;
}

bool UnderEffects(const tv::Object& o) {
    // Starts at the parent and climbs to the root, so an original counts however deep it sits.
    for (const tv::Transform* t = o.transform().parent(); t; t = t->parent())
        if (t->gameObject().name() == "Effects") return true;
    return false;
}

}  // namespace

HitboxFixture::HitboxFixture() : GameWorld(WorldOptions()) {}

void HitboxFixture::Load(const std::string& scene) {
    GameWorld::Load(scene);
    Frames(1);
}

void HitboxFixture::RunFor(double seconds) {
    // The small cut absorbs rounding in the summed frame times. RunFor(0.1) is six frames; a sum
    // just short of 0.1 would otherwise add a seventh.
    const double end = Now() + seconds - 1e-6;
    while (Now() < end)
        Frames(1);
}

tv::Object& HitboxFixture::Object(std::string_view path) {
    tv::Object* o = world.Find(path, true);
    if (!o) ADD_FAILURE() << "no object " << path;
    return *o;
}

CharacterControl& HitboxFixture::Character(std::string_view path) {
    auto* c = Object(path).GetComponent<CharacterControl>();
    if (!c) ADD_FAILURE() << "no CharacterControl on " << path;
    return *c;
}

tv::Object* HitboxFixture::Instantiate(const std::string& templateName) {
    std::string error;
    const tv::Template* t = content.FindTemplate(templateName, error);
    if (!t) {
        ADD_FAILURE() << error;
        return nullptr;
    }
    return world.Instantiate(*t);
}

std::vector<tv::Object*> HitboxFixture::Spawned(std::string_view name) const {
    std::vector<tv::Object*> out;
    for (const auto& o : world.objects())
        if (!o->destroyed() && o->name() == name && !UnderEffects(*o)) out.push_back(o.get());
    return out;
}

std::vector<std::string> HitboxFixture::Since(const std::vector<Line>& lines, double from,
                                              std::string_view prefix) {
    std::vector<std::string> out;
    for (const Line& l : lines)
        if (l.time >= from - 1e-9 && l.text.starts_with(prefix)) out.push_back(l.text);
    return out;
}

}  // namespace game::test
