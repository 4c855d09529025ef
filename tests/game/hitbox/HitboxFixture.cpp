#include "tests/game/hitbox/HitboxFixture.h"

#include "engine/app/EngineServices.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "game/services/SoundType.h"

namespace game::test {

namespace {

std::string AfterStamp(std::string_view line) {
    const size_t space = line.find(' ');
    return std::string(space == std::string_view::npos ? line : line.substr(space + 1));
}

bool UnderEffects(const tv::Object& o) {
    for (const tv::Transform* t = o.transform().parent(); t; t = t->parent())
        if (t->gameObject().name() == "Effects") return true;
    return false;
}

}  // namespace

void HitboxFixture::SetUp() {
    std::string error;
    ASSERT_TRUE(clips.Create("tv-hitbox", error)) << error;
    for (const tv::EnumValue& e : tv::TypeOf<SoundType>().enumValues) {
        const std::string path = (clips.path() / (e.name + ".wav")).string();
        ASSERT_TRUE(tv::WavWriter::WriteTone(path, 0.02, 440.0, 8000, &error)) << error;
    }
    tv::EngineServices::Settings settings;
    settings.contentFolder = content.root();
    settings.clipFolder = clips.path();
    settings.scenes = &content;
    ASSERT_TRUE(tv::EngineServices::Add(world, settings, error)) << error;
    world.trace().SetCapture([this](std::string_view l) {
        trace.push_back({Now(), AfterStamp(l)});
    });
    savedLevel = tv::Log::Level();
    tv::Log::SetLevel(tv::LogLevel::Info);
    // Lines come as "<time> <level letter> <text>"; the game time replaces the first.
    tv::Log::SetCapture([this](tv::LogLevel, std::string_view l) {
        log.push_back({Now(), AfterStamp(l)});
    });
}

void HitboxFixture::TearDown() {
    tv::Log::SetCapture(nullptr);
    tv::Log::SetLevel(savedLevel);
    tv::Log::ResetOnce();
}

void HitboxFixture::Load(const std::string& scene) {
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow(scene, &error)) << error;
    world.Step(kFrame);
}

void HitboxFixture::RunFor(double seconds) {
    const double end = Now() + seconds - 1e-6;
    while (Now() < end)
        world.Step(kFrame);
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
