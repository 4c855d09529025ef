// Zombies of one kind do not all move alike: each walks and stands in the way its legs were
// dressed for, chosen from the dressing already drawn.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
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
#include "game/stage/CharacterFollow.h"

namespace game::test {
namespace {

TEST(ZombieGait, EachZombieWalksAndStandsByItsLegs) {
    // Made before the world and so destroyed after it, because the settings point the services to
    // it.
    tv::ContentLibrary content{std::string(TORVANE_SOURCE_DIR) + "/content"};
    tv::World world;
    tv::EngineServices::Settings settings;
    settings.contentFolder = content.root();
    settings.scenes = &content;
    std::string error;
    ASSERT_TRUE(tv::EngineServices::Add(world, settings, error)) << error;
    tv::Object& camera = world.CreateObject("Main Camera");
    camera.SetTag(tv::Camera::kMainTag);
    camera.AddComponent<tv::Camera>();
    world.CreateObject("Canvas").AddComponent<tv::Canvas>();
    tv::Object& ground = world.CreateObject("City Terrain");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<tv::BoxVolume>()->size = {200, 1, 200};
    const tv::Template* zombie = content.FindTemplate("zombie", error);
    ASSERT_NE(zombie, nullptr) << error;
    std::vector<CharacterControl*> crowd;
    for (int i = 0; i < 12; ++i) {
        tv::Object* z =
            world.Instantiate(*zombie, {3.0f * static_cast<float>(i), 0, 4}, tv::Quat{1, 0, 0, 0});
        ASSERT_NE(z, nullptr);
        // Following is turned off so that it does not steer the zombies while the test sets the
        // run flag itself.
        z->GetComponent<CharacterFollow>()->SetEnabled(false);
        crowd.push_back(z->GetComponent<CharacterControl>());
    }
    const char* idles[] = {"Idle", "Idle1", "Idle2"};
    const char* walks[] = {"Run", "Run1", "Run2"};
    // Standing first, then walking: names is one of the two arrays, so comparing its address with
    // walks gives the value of run.
    for (const char* const* names : {idles, walks}) {
        for (CharacterControl* c : crowd)
            c->animatorModel->SetBool("run", names == walks);
        // Gives the animators time to act on the new flag before their state is read.
        for (int i = 0; i < 3; ++i)
            world.Step(1.0 / 60);
        std::set<std::string> seen;
        for (CharacterControl* c : crowd) {
            const int legs = c->GetComponent<ZombieModify>()->selectLegs;
            // Legs 4 give 4 % 3 = 1, so the gait is 1 and the state is Idle1, or Run1 when
            // walking.
            EXPECT_EQ(c->animatorModel->GetInteger("gait"), legs % 3);
            EXPECT_EQ(c->animatorModel->currentState().name, names[legs % 3]);
            seen.emplace(c->animatorModel->currentState().name);
        }
        // The checks above would also pass if all twelve had the same gait, so at least two
        // different states must be seen.
        EXPECT_GE(seen.size(), 2u);
    }
    tv::Log::ResetOnce();
}

}  // namespace
}  // namespace game::test
