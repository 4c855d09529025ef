// Reaching a peer: the peer when it is there; when it is not, null and one error line however
// often it is asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/characters/CharacterControl.h"
#include "game/services/Peers.h"
#include "game/stage/ScoreManager.h"

namespace {

// A component that publishes itself through a static Ref, which is the shape Required takes. The
// Ref matters: APeerDestroyedIsMissing relies on it turning null by itself when the object goes.
struct Lamp : tv::Component {
    static inline tv::Ref<Lamp> Instance;
};

class PeersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Lines told once are remembered beyond a single test. Two tests here expect the same "Not
        // found Lamp" line, so without this reset the later one would see no error.
        tv::Log::ResetOnce();
        tv::Log::SetCapture([this](tv::LogLevel level, std::string_view line) {
            // Cuts everything up to the first space, which leaves the level letter and the
            // message, as in "E [Street] no lamp here".
            if (level == tv::LogLevel::Error) errors.emplace_back(line.substr(line.find(' ') + 1));
        });
    }
    void TearDown() override {
        // The capture holds this fixture's address, so it must be gone before the fixture is.
        tv::Log::SetCapture({});
        Lamp::Instance = nullptr;
    }

    tv::World world;
    std::vector<std::string> errors;
};

TEST_F(PeersTest, GivesThePeerAndSaysNothing) {
    Lamp* lamp = world.CreateObject("Lamp").AddComponent<Lamp>();
    Lamp::Instance = lamp;
    EXPECT_EQ(game::Peers::Required(Lamp::Instance, "Street", "Lamp", "no light"), lamp);
    EXPECT_EQ(game::Peers::Required(Lamp::Instance, "Street:lamp", "[Street] no lamp"), lamp);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PeersTest, AMissingOneIsNullAndToldOnce) {
    // Nine misses over three rounds must leave three lines, one for each distinct loss.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(game::Peers::Required(Lamp::Instance, "Street", "Lamp", "no light"), nullptr);
        EXPECT_EQ(game::Peers::Required(Lamp::Instance, "Street:lamp", "[Street] no lamp here"),
                  nullptr);
        EXPECT_EQ(game::Peers::Store(world, "Street:store", "[Street] no persistent store"),
                  nullptr);
    }
    EXPECT_EQ(errors, (std::vector<std::string>{"E [Street] Not found Lamp: no light",
                                                "E [Street] no lamp here",
                                                "E [Street] no persistent store"}));
}

TEST_F(PeersTest, APeerDestroyedIsMissing) {
    tv::Object& o = world.CreateObject("Lamp");
    Lamp::Instance = o.AddComponent<Lamp>();
    // Nobody clears Instance here; the Ref alone has to notice the destruction.
    world.DestroyNow(&o);
    EXPECT_EQ(game::Peers::Required(Lamp::Instance, "Street", "Lamp", "no light"), nullptr);
    EXPECT_EQ(errors, (std::vector<std::string>{"E [Street] Not found Lamp: no light"}));
}

// The hero's energy and the score in a world without a save store: each says so once, however
// often it is loaded or saved.
TEST_F(PeersTest, TheEnergyAndTheScoreWithoutAStoreAreToldOnce) {
    auto* hero = world.CreateObject("Hero").AddComponent<game::CharacterControl>();
    auto* score = world.CreateObject("Score").AddComponent<game::ScoreManager>();
    hero->IsPlayer = true;
    errors.clear();
    for (int i = 0; i < 2; ++i) {
        hero->LoadEnegy();
        hero->SaveEnegy();
        hero->ResetEnegy();
        score->LoadScore();
        score->SaveScore();
    }
    // Ten calls give two lines: the three energy methods share one, the two score methods the
    // other.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "E [CharacterControl] no persistent store: the hero's energy is not kept",
                          "E [ScoreManager] no persistent store: the score is not kept"}));
}

}  // namespace
