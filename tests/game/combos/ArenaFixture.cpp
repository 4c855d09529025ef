#include "tests/game/combos/ArenaFixture.h"

#include "engine/anim/Animator.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/TypeInfo.h"
#include "game/services/SoundType.h"

namespace game::test {

namespace {

std::string AfterStamp(std::string_view line) {
    const size_t space = line.find(' ');
    return std::string(space == std::string_view::npos ? line : line.substr(space + 1));
}

}  // namespace

void ArenaFixture::SetUp() {
    std::string error;
    ASSERT_TRUE(clips.Create("tv-combos", error)) << error;
    // Short clips, so that the pool is free again long before the next swing.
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
    // The line's own stamp goes; its level letter stays ("W [CharacterControl] ...").
    tv::Log::SetCapture([this](tv::LogLevel, std::string_view l) {
        log.push_back({Now(), AfterStamp(l)});
    });
}

void ArenaFixture::TearDown() {
    tv::Log::SetCapture(nullptr);
    tv::Log::SetLevel(savedLevel);
}

void ArenaFixture::Load(const std::string& scene) {
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow(scene, &error)) << error;
    world.Step(kFrame);
}

void ArenaFixture::Frames(int n) {
    for (int i = 0; i < n; ++i)
        world.Step(kFrame);
}

void ArenaFixture::RunThrough(double time) {
    while (Now() < time + kFrame - 1e-6)
        world.Step(kFrame);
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
