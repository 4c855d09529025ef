// The sound manager's music through the cut-scenes that follow a stage: the stage's piece stops
// as the cut-scene begins, under the cut-scene's own music; the stage after it is heard again,
// whichever piece it draws; the ending's piece plays on into the credits without starting over;
// and a timeline can stop or switch the music later.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "engine/core/ComponentType.h"
#include "engine/core/MethodBinding.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "game/cinematics/CinematicBGM.h"
#include "game/services/BGMType.h"
#include "game/services/TzSoundManager.h"
#include "tests/game/cutscenes/CutsceneFixture.h"

namespace cutscenetest {
namespace {

using game::BGMType;
using game::TzSoundManager;
using ::testing::IsEmpty;

class CutsceneMusic : public CutsceneFixture {
protected:
    TzSoundManager& Sound() { return *TzSoundManager::Instance.Get(); }
    bool MusicPlaying() {
        const tv::AudioPlayer* bgm = Sound().audioSourceBGM.Get();
        return bgm && bgm->isPlaying();
    }
    // What the stage before the cut-scene did as it came up.
    void StagePlayed(BGMType piece) {
        ASSERT_TRUE(TzSoundManager::Instance);
        Sound().SetBGM(piece);
        ASSERT_TRUE(MusicPlaying());
    }
    size_t Count(const std::string& line) const {
        size_t n = 0;
        for (const Line& l : trace)
            n += l.text == line;
        return n;
    }
};

struct AfterStage {
    const char* label;
    const char* scene;
    BGMType before;
    bool stageMusicGoesOn;
    const char* ownMusic;  // the clip the cut-scene plays itself, if any
};

void PrintTo(const AfterStage& c, std::ostream* os) {
    *os << c.scene;
}

class AfterAStage : public CutsceneMusic, public ::testing::WithParamInterface<AfterStage> {};

TEST_P(AfterAStage, TheStagePieceStopsAsTheCutSceneBeginsOrTheEndingsPlaysOn) {
    const AfterStage& c = GetParam();
    Start(c.scene);
    StagePlayed(c.before);
    const std::string piece = tv::TypeOf<BGMType>().FindEnum(static_cast<int>(c.before))->name;
    const size_t starts = Count("play " + piece);
    Seconds(1.0 / 60.0);
    EXPECT_EQ(MusicPlaying(), c.stageMusicGoesOn);
    // Going on means going on, not starting over.
    EXPECT_EQ(Count("play " + piece), starts);
    if (c.ownMusic) {
        EXPECT_EQ(Count(std::string("play ") + c.ownMusic), 1u);
    }
    EXPECT_THAT(Problems(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    CutScenes, AfterAStage,
    ::testing::Values(
        AfterStage{"Second", "02.Cinematic_Start 2", BGMType::Game2, false, "Cinematic"},
        AfterStage{"Third", "02.Cinematic_Start 3", BGMType::Game1, false, "Cinematic"},
        // Reached from the third in the game; started by itself, after the menu.
        AfterStage{"Fourth", "02.Cinematic_Start 4", BGMType::Menu, false, nullptr},
        AfterStage{"Ending", "11.StageEnding", BGMType::Ending, true, nullptr}),
    [](const ::testing::TestParamInfo<AfterStage>& p) { return p.param.label; });

TEST_F(CutsceneMusic, TheTimelineCanSwitchAndStopTheMusicAndAStoppedPieceComesBack) {
    Start("02.Cinematic_Start 4");
    Seconds(1.0 / 60.0);
    tv::Object* cinematic = world.Find("Cinematic", true);
    ASSERT_NE(cinematic, nullptr);
    auto* bgm = cinematic->GetComponent<game::CinematicBGM>();
    ASSERT_NE(bgm, nullptr);
    const tv::ComponentType* type = tv::TypeRegistry::Get().Find("CinematicBGM");
    ASSERT_NE(type, nullptr);
    auto call = [&](const char* method, const char* piece) {
        const tv::MethodInfo* m = type->FindMethod(method);
        ASSERT_NE(m, nullptr) << method;
        tv::MethodArg arg;
        if (piece) arg.kind = tv::ArgKind::String, arg.s = piece;
        m->invoke(*bgm, arg);
    };

    call("SetBGM", "GameBoss");
    EXPECT_TRUE(MusicPlaying());
    EXPECT_EQ(Count("music GameBoss"), 1u);

    call("SetBGM", "Boss");
    EXPECT_TRUE(MusicPlaying()) << "a piece that does not exist changes nothing";
    EXPECT_EQ(Log("E [CinematicBGM] SetBGM - no such piece: \"Boss\"").size(), 1u);

    call("StopBGM", nullptr);
    EXPECT_FALSE(MusicPlaying());
    // The piece that was stopped starts again when asked for, as a stage after the cut-scene
    // may ask for it.
    Sound().SetBGM(BGMType::GameBoss);
    EXPECT_TRUE(MusicPlaying());
    EXPECT_EQ(Count("music GameBoss"), 2u);
}

// The cut-scene after the third stage leads to the fourth, whose stage controller draws its
// piece from the same three the third stage drew from. Each of the three played before it
// once, so one case is always the piece the fourth draws again.
class NextStage : public CutsceneMusic, public ::testing::WithParamInterface<BGMType> {
protected:
    NextStage() {
        std::ofstream(folder.path() / "scenes" / "11.Stage4.json")
            << "// Only what picks the stage's music.\n"
               "{ \"objects\": [ { \"name\": \"Game\", \"components\": [ { \"type\": \"GameMain\","
               " \"Stage\": 4 } ] } ] }\n";
        content.emplace(folder.path().string());
    }
};

TEST_P(NextStage, IsHeardWhicheverPieceItDraws) {
    Start("02.Cinematic_Start 2");
    StagePlayed(GetParam());
    Seconds(1.0 / 60.0);
    ASSERT_FALSE(MusicPlaying());

    const std::optional<double> stage = RunUntilScene("11.Stage4", 30);
    ASSERT_TRUE(stage) << "the cut-scene never led to the fourth stage";
    Seconds(1.0 / 60.0);
    EXPECT_TRUE(MusicPlaying());
    const std::vector<Line> pieces = Trace("music ");
    ASSERT_FALSE(pieces.empty());
    EXPECT_GE(pieces.back().time, *stage);
    EXPECT_THAT(pieces.back().text, ::testing::AnyOf("music Game1", "music Game2", "music Game3"));
}

INSTANTIATE_TEST_SUITE_P(AfterEachPieceOfTheThirdStage, NextStage,
                         ::testing::Values(BGMType::Game1, BGMType::Game2, BGMType::Game3),
                         [](const ::testing::TestParamInfo<BGMType>& p) {
                             return tv::TypeOf<BGMType>().FindEnum(static_cast<int>(p.param))->name;
                         });

}  // namespace
}  // namespace cutscenetest
