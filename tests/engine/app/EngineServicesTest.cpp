/*
 * Checks that one call to EngineServices::Add gives a world the systems a run needs, which are
 * then found through GetSystem. The first test fills in the settings and follows them into the
 * systems that take them. The second passes empty settings and checks that the store then lives in
 * memory, separately for each world.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/anim/AnimationLibrary.h"
#include "engine/app/AppInfo.h"
#include "engine/app/EngineServices.h"
#include "engine/app/TempFolder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSettings.h"
#include "engine/store/StoreSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"

namespace {

TEST(EngineServices, GivesAWorldEverySystemOfARun) {
    tv::TempFolder data;
    std::string error;
    ASSERT_TRUE(data.Create("torvane-services-", error)) << error;
    tv::ContentLibrary content(std::string(TORVANE_FIXTURES_DIR) + "/app/content");

    tv::World world;
    tv::EngineServices::Settings settings;
    settings.contentFolder = content.root();
    settings.clipFolder = "/clips";
    // The test makes only the parent of this folder, so finding save.db below shows that the
    // folder gets created along with the database.
    settings.dataFolder = data.path() / "save";
    settings.version = "2.0";
    settings.deviceLanguage = "Japanese";
    settings.scenes = &content;
    ASSERT_TRUE(tv::EngineServices::Add(world, settings, error)) << error;

    EXPECT_NE(world.GetSystem<tv::Input>(), nullptr);
    EXPECT_NE(world.GetSystem<tv::UiSystem>(), nullptr);
    EXPECT_NE(world.GetSystem<tv::PhysicsWorld>(), nullptr);
    EXPECT_NE(world.GetSystem<tv::TweenSystem>(), nullptr);
    EXPECT_NE(world.GetSystem<tv::RenderSettings>(), nullptr);
    EXPECT_EQ(world.GetSystem<tv::AnimationLibrary>()->root(), content.root());
    EXPECT_EQ(world.GetSystem<tv::AudioSystem>()->clipFolder(), "/clips");
    // Settings.headless keeps its default here, and no sound device is opened.
    EXPECT_FALSE(world.GetSystem<tv::AudioSystem>()->deviceOpen());
    EXPECT_EQ(world.GetSystem<tv::AppInfo>()->version(), "2.0");
    EXPECT_EQ(world.GetSystem<tv::AppInfo>()->deviceLanguage(), "Japanese");
    EXPECT_TRUE(world.GetSystem<tv::StoreSystem>()->database().persistent());
    EXPECT_TRUE(std::filesystem::exists(data.path() / "save" / "save.db"));
    // The world keeps the address it was given, not a copy. content is declared before world and
    // so destroyed after it, which keeps that address valid for the world's whole life.
    EXPECT_EQ(world.sceneSource(), &content);

    // Twice would add a second set of systems that all run every frame.
    EXPECT_FALSE(tv::EngineServices::Add(world, settings, error));
    EXPECT_EQ(error, "the world already has the engine services");
}

TEST(EngineServices, WithoutADataFolderTheStoreIsInMemory) {
    std::string error;
    tv::World a, b;
    ASSERT_TRUE(tv::EngineServices::Add(a, {}, error)) << error;
    ASSERT_TRUE(tv::EngineServices::Add(b, {}, error)) << error;
    tv::PersistentStore& store = a.GetSystem<tv::StoreSystem>()->store();
    EXPECT_FALSE(a.GetSystem<tv::StoreSystem>()->database().persistent());
    EXPECT_TRUE(store.SetInt("SaveScore", 10));
    EXPECT_EQ(store.GetInt("SaveScore"), 10);
    // A key written in a must not show up in b: both worlds got the same settings, yet their
    // in-memory stores have separate contents.
    EXPECT_FALSE(b.GetSystem<tv::StoreSystem>()->store().HasKey("SaveScore"));
}

}  // namespace
