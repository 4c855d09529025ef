#include "tests/game/stage/StageFixture.h"

#include <algorithm>

#include "engine/audio/WavWriter.h"
#include "engine/core/TypeInfo.h"
#include "engine/store/StoreSystem.h"
#include "game/services/BGMType.h"
#include "game/services/SoundType.h"

namespace game::test {

namespace {

std::string_view AfterWords(std::string_view line, int words) {
    size_t at = 0;
    for (int i = 0; i < words; ++i) {
        at = line.find(' ', at);
        if (at == std::string_view::npos) return line;
        ++at;
    }
    return line.substr(at);
}

}  // namespace

void StageFixture::SetUp() {
    std::string error;
    ASSERT_TRUE(clips.Create("tv-stage", error)) << error;
    std::vector<std::string> names;
    for (const tv::EnumValue& e : tv::TypeOf<SoundType>().enumValues)
        names.push_back(e.name);
    for (const tv::EnumValue& e : tv::TypeOf<BGMType>().enumValues)
        names.push_back(e.name);
    for (const std::string& name : names)
        ASSERT_TRUE(tv::WavWriter::WriteTone((clips.path() / (name + ".wav")).string(), 0.02, 440.0,
                                             8000, &error))
            << error;
    savedLevel = tv::Log::Level();
    tv::Log::SetLevel(tv::LogLevel::Info);
    tv::Log::SetCapture([this](tv::LogLevel level, std::string_view l) {
        log.push_back({Now(), std::string(1, tv::Log::LevelLetter(level)) + " " +
                                  std::string(AfterWords(l, 2))});
    });
    tv::EngineServices::Settings settings;
    settings.contentFolder = content.root();
    settings.clipFolder = clips.path();
    settings.scenes = &content;
    ASSERT_TRUE(tv::EngineServices::Add(world, settings, error)) << error;
    world.trace().SetCapture([this](std::string_view l) {
        trace.push_back({Now(), std::string(AfterWords(l, 1))});
    });
}

void StageFixture::TearDown() {
    tv::Log::SetCapture(nullptr);
    tv::Log::SetLevel(savedLevel);
}

void StageFixture::Open(const std::string& scene) {
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("Boot", &error)) << error;
    world.Step(kFrame);
    ASSERT_TRUE(world.LoadSceneNow(scene, &error)) << error;
}

void StageFixture::Frames(int n) {
    for (int i = 0; i < n; ++i)
        world.Step(kFrame);
}

void StageFixture::RunFor(double seconds) {
    Frames(static_cast<int>(seconds / kFrame + 0.5));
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

tv::PersistentStore& StageFixture::Store() {
    return world.GetSystem<tv::StoreSystem>()->store();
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
    zombie.AddEnegy(-zombie.Enegy, false);
}

std::vector<std::string> StageFixture::Traced(std::string_view kind) const {
    std::vector<std::string> out;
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
