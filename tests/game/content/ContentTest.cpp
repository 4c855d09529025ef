// The game's own content: every template loads without a problem, and each one made in a
// small street, left to play for a while, says nothing at error level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/EngineServices.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxVolume.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/ZombieModify.h"

namespace game::test {
namespace {

constexpr double kFrame = 1.0 / 60;
const std::string kContent = std::string(TORVANE_SOURCE_DIR) + "/content";

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        tv::Log::SetCapture([this](tv::LogLevel level, std::string_view line) {
            // The hero steers only inside a stage's step area; the stage tests play him there.
            if (line.find("no step area") != line.npos) return;
            if (level == tv::LogLevel::Error) errors.emplace_back(line);
            if (level == tv::LogLevel::Warning && line.find("animations/") != line.npos)
                errors.emplace_back(line);  // an animation part or parameter the model lacks
        });
    }
    void TearDown() override {
        tv::Log::SetCapture(nullptr);
        tv::Log::ResetOnce();
    }

    // What every stage gives a fighter: a main camera, the screen canvas and the ground.
    void BuildStreet(tv::World& world) {
        tv::Object& camera = world.CreateObject("Main Camera");
        camera.SetTag(tv::Camera::kMainTag);
        camera.AddComponent<tv::Camera>();
        world.CreateObject("Canvas").AddComponent<tv::Canvas>();
        tv::Object& ground = world.CreateObject("City Terrain");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<tv::BoxVolume>()->size = {200, 1, 200};
    }

    tv::ContentLibrary content{kContent};
    std::vector<std::string> errors;
};

TEST_F(ContentTest, EveryTemplateAndSceneChecksOut) {
    std::vector<std::string> problems;
    content.CheckAll(problems);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    EXPECT_FALSE(content.TemplateNames().empty());
}

TEST_F(ContentTest, EveryTemplatePlaysInAStreetWithoutAnError) {
    for (const std::string& name : content.TemplateNames()) {
        // The frame of a whole stage needs the boot services and a hero: the stage tests
        // (tests/game/stages) play it in the stage scenes.
        if (name == "stage_play") continue;
        SCOPED_TRACE(name);
        errors.clear();
        tv::World world;
        tv::EngineServices::Settings settings;
        settings.contentFolder = content.root();
        settings.scenes = &content;
        std::string error;
        ASSERT_TRUE(tv::EngineServices::Add(world, settings, error)) << error;
        BuildStreet(world);
        const tv::Template* tmpl = content.FindTemplate(name, error);
        ASSERT_NE(tmpl, nullptr) << error;
        // A dropping zombie falls from a height onto the street.
        ASSERT_NE(world.Instantiate(*tmpl, {0, 2, 3}, tv::Quat{1, 0, 0, 0}), nullptr);
        for (int i = 0; i < 120; ++i)
            world.Step(kFrame);
        EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    }
}

// Each zombie kind dresses from three heads, three bodies and three leg sets, and every
// kind is its own: a different energy, and a harder kind never weaker than an easier one.
TEST_F(ContentTest, ZombieKindsDressAndGrowHarder) {
    const char* kinds[] = {"zombie",        "zombie_middle", "zombie_soldier", "zombie_infected",
                           "zombie_police", "zombie_tank",   "zombie_hulk"};
    tv::World world;
    tv::EngineServices::Settings settings;
    settings.contentFolder = content.root();
    settings.scenes = &content;
    std::string error;
    ASSERT_TRUE(tv::EngineServices::Add(world, settings, error)) << error;
    BuildStreet(world);
    std::vector<int> energies;
    int type = 0;
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        const tv::Template* tmpl = content.FindTemplate(kind, error);
        ASSERT_NE(tmpl, nullptr) << error;
        tv::Object* zombie = world.Instantiate(*tmpl);
        ASSERT_NE(zombie, nullptr);
        const auto* control = zombie->GetComponent<CharacterControl>();
        const auto* looks = zombie->GetComponent<ZombieModify>();
        ASSERT_TRUE(control && looks);
        EXPECT_EQ(static_cast<int>(control->zombieType), ++type);
        EXPECT_GE(looks->Header.size(), 3u);
        EXPECT_GE(looks->Body.size(), 3u);
        EXPECT_GE(looks->Legs.size(), 3u);
        energies.push_back(control->Enegy);
    }
    // The infected kind is frail on purpose: its blast is its threat.
    EXPECT_LT(energies[3], energies[2]);
    energies.erase(energies.begin() + 3);
    for (size_t i = 1; i < energies.size(); ++i)
        EXPECT_GT(energies[i], energies[i - 1]);
    world.Step(kFrame);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
}

}  // namespace
}  // namespace game::test
