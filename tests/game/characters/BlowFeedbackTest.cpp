// What a player sees when a blow lands, in the game's own content: the struck model flashes
// and is knocked back while the fighter stays where the fight put him, the camera shakes by
// the weight of the move and comes back to rest exactly, and the combo counts the blows and
// shows the points of each kill.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/EngineServices.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/model/ModelPart.h"
#include "engine/physics/BoxVolume.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/HitReaction.h"
#include "game/stage/CameraShake.h"
#include "game/stage/CharacterFollow.h"
#include "game/stage/ComboCounter.h"

namespace game::test {
namespace {

// One frame at 60 a second; the frame counts in the tests below turn into seconds by this.
constexpr double kFrame = 1.0 / 60;
const std::string kContent = std::string(TORVANE_SOURCE_DIR) + "/content";

float Brightness(const tv::Color& c) {
    return c.r + c.g + c.b;
}

// The size of the dot is taken because q and -q are the same turn, and it is held to 1 because
// rounding can push it just above, where acos gives NaN. A dot of 0.5 gives acos 60 degrees,
// doubled to a turn of 120.
float DegreesBetween(const tv::Quat& a, const tv::Quat& b) {
    const float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return glm::degrees(2.0f * std::acos(std::min(d, 1.0f)));
}

// Builds a fresh world for each test: services first, then camera, canvas and ground by hand, then
// the two fighters from the content's templates. A failed ASSERT in SetUp keeps the test body from
// running.
class BlowFeedback : public ::testing::Test {
protected:
    void SetUp() override {
        tv::EngineServices::Settings settings;
        settings.contentFolder = content.root();
        settings.scenes = &content;
        std::string error;
        ASSERT_TRUE(tv::EngineServices::Add(world, settings, error)) << error;
        camera = &world.CreateObject("Main Camera");
        camera->SetTag(tv::Camera::kMainTag);
        camera->transform().SetPosition({5, 4.35f, -4});
        camera->transform().SetEulerAngles({26, 0, 0});
        camera->AddComponent<tv::Camera>();
        shake = camera->AddComponent<CameraShake>();
        tv::Object& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<tv::Canvas>();
        combo = world.CreateObject("GameUI", &canvas.transform()).AddComponent<ComboCounter>();
        tv::Object& ground = world.CreateObject("City Terrain");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<tv::BoxVolume>()->size = {200, 1, 200};
        hero = Make("hero", {0, 0, 4});
        zombie = Make("zombie", {1.5f, 0, 4});
        // Held still, so that only the blow could move it.
        zombie->GetComponent<CharacterFollow>()->SetEnabled(false);
        Frames(2);
    }
    // Runs after a failed test too; the call is static and so acts on log state that outlives this
    // test's world.
    void TearDown() override { tv::Log::ResetOnce(); }

    // Returns null when the template is missing. The check is an EXPECT because GoogleTest's
    // ASSERT cannot be used in a function that returns a value.
    tv::Object* Make(const char* name, tv::Vec3 at) {
        std::string error;
        const tv::Template* t = content.FindTemplate(name, error);
        EXPECT_NE(t, nullptr) << error;
        return t ? world.Instantiate(*t, at, tv::QuatFromEuler({0, 90, 0})) : nullptr;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(kFrame);
    }
    static tv::Transform& Model(tv::Object* fighter) { return *fighter->transform().Find("Model"); }
    // Takes the first part the search finds under the model, so the model needs at least one; the
    // reference stays good only while the fighter lives.
    static tv::ModelPart& Chest(tv::Object* fighter) {
        std::vector<tv::ModelPart*> parts;
        Model(fighter).gameObject().GetComponentsInChildren(parts);
        return *parts.front();
    }
    // Searches afresh at each call, so a list taken earlier says nothing of texts that came or
    // went since.
    std::vector<tv::Text*> ActiveTexts() {
        std::vector<tv::Text*> texts;
        combo->gameObject().GetComponentsInChildren(texts);
        return texts;
    }

    // Declared before the world and so destroyed after it: the settings hand the world's services
    // a pointer to this library.
    tv::ContentLibrary content{kContent};
    tv::World world;
    tv::Object* camera = nullptr;
    CameraShake* shake = nullptr;
    ComboCounter* combo = nullptr;
    tv::Object* hero = nullptr;
    tv::Object* zombie = nullptr;
};

TEST_F(BlowFeedback, TheStruckModelFlashesAndRecoilsWhileTheFighterStaysPut) {
    for (tv::Object* struck : {zombie, hero}) {
        SCOPED_TRACE(struck->name());
        // These are read before the blow, as the later checks compare with them. The hero's turn
        // comes second, in the same world, once the zombie is back at rest.
        const tv::Vec3 at = struck->transform().position();
        const tv::Vec3 rest = Model(struck).localPosition();
        const tv::Color colour = Chest(struck).colour;
        const float modelX = Model(struck).position().x;
        struck->GetComponent<CharacterControl>()->AnimationDamage();
        // Four frames are about 0.07 s, early enough to catch the flash and the recoil; the 40
        // below bring it to about 0.73 s, by when both must be over.
        Frames(4);
        EXPECT_GT(Brightness(Chest(struck).colour), Brightness(colour) + 0.3f);
        // Away from the blow: the zombie from the hero on its left, the hero backwards.
        const float moved = Model(struck).position().x - modelX;
        EXPECT_GT(struck == zombie ? moved : -moved, 0.05f);
        EXPECT_EQ(struck->transform().position(), at);
        Frames(40);
        // Equality with no tolerance: a model that came back by undoing its steps could keep a
        // rounding error, and blow after blow it would add up.
        EXPECT_EQ(Chest(struck).colour, colour);
        EXPECT_EQ(Model(struck).localPosition(), rest);
        EXPECT_EQ(struck->transform().position(), at);
    }
}

TEST_F(BlowFeedback, TheCameraTurnsByTheBlowAndComesBackExactly) {
    const tv::Vec3 position = camera->transform().position();
    const tv::Quat rest = camera->transform().rotation();
    shake->Kick(1.0f, 0.3f);
    shake->Kick(0.2f, 0.3f);  // lost in the heavier one
    float most = 0;
    // Thirty frames are 0.5 s, well past the 0.3 s given to the kicks. The largest angle is kept
    // because no one frame is known to hold the peak.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        most = std::max(most, DegreesBetween(camera->transform().rotation(), rest));
        EXPECT_EQ(camera->transform().position(), position);
    }
    // A peak above 0.4 shows that the kick of 1.0 was not replaced by the later one of 0.2.
    EXPECT_GT(most, 0.4f);
    EXPECT_LE(most, 1.6f);
    EXPECT_FALSE(shake->shaking());
    EXPECT_EQ(camera->transform().rotation(), rest);
}

TEST(BlowWeight, HeavierMovesShakeMore) {
    using W = HitReaction::Weight;
    const std::pair<const char*, W> rows[] = {
        {"Sword1", W::Sword},     {"Sword3", W::Sword},    {"SpOne2", W::Sword},
        {"Kick1", W::Kick},       {"Kick2", W::Kick},      {"Sword4", W::Finisher},
        {"SpOne3", W::Finisher},  {"SpTwo2", W::Finisher}, {"Special2", W::Special},
        {"Special3", W::Special}, {"Idle", W::Sword},      {"", W::Sword}};
    for (const auto& [state, weight] : rows)
        EXPECT_EQ(HitReaction::WeightOf(state), weight) << state;
    EXPECT_LT(HitReaction::ShakeDegrees(W::Sword), HitReaction::ShakeDegrees(W::Kick));
    EXPECT_LT(HitReaction::ShakeDegrees(W::Kick), HitReaction::ShakeDegrees(W::Finisher));
    EXPECT_LT(HitReaction::ShakeDegrees(W::Finisher), HitReaction::ShakeDegrees(W::Special));
}

TEST_F(BlowFeedback, TheComboCountsLandedBlowsAndABlowOnTheHeroEndsIt) {
    auto* zc = zombie->GetComponent<CharacterControl>();
    zc->AnimationDamage();
    EXPECT_TRUE(ActiveTexts().empty());  // one blow is no combo yet
    Frames(30);
    // Half a second after the first blow, still inside the counter's window, so the run goes on to
    // 2.
    zc->AnimationDamage();
    Frames(1);
    ASSERT_EQ(ActiveTexts().size(), 1u);
    EXPECT_EQ(ActiveTexts()[0]->text, "2 COMBO");
    hero->GetComponent<CharacterControl>()->AnimationDamage();
    // Checked with no frame in between: the blow on the hero clears the count at once.
    EXPECT_EQ(combo->hits(), 0);
    EXPECT_TRUE(ActiveTexts().empty());
    // A run also ends when no blow lands for a while.
    zc->AnimationDamage();
    zc->AnimationDamage();
    // The cast drops a part frame and the 2 more frames make up for it: a Window of 2.01 s would
    // be 120.6 frames, cut to 120, and 122 would be run.
    Frames(static_cast<int>(combo->Window / kFrame) + 2);
    EXPECT_EQ(combo->hits(), 0);
    EXPECT_TRUE(ActiveTexts().empty());
}

TEST_F(BlowFeedback, EachKillsPointsRiseFromTheCounterAndGo) {
    combo->AddKill(30);
    combo->AddKill(50);
    Frames(1);
    std::vector<tv::Text*> texts = ActiveTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, "+30");
    EXPECT_EQ(texts[1]->text, "+50");
    const float y = texts[0]->anchoredPosition.y;
    Frames(20);
    EXPECT_GT(texts[0]->anchoredPosition.y, y + 20);
    // Together 81 frames, 1.35 s, have run since the kills. The texts may be gone by now, so the
    // list is fetched anew and the old pointers are not touched.
    Frames(60);
    EXPECT_TRUE(ActiveTexts().empty());
}

}  // namespace
}  // namespace game::test
