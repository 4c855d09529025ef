// Every cut-scene can be skipped: its skip button leads at once where the cut-scene's own end
// leads, with the same change of scene (fade, tip, music), and only once.
#include <gmock/gmock.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "game/cinematics/CinematicSkip.h"
#include "tests/game/cutscenes/CutsceneFixture.h"

namespace cutscenetest {
namespace {

using ::testing::IsEmpty;

struct Cut {
    const char* scene;
    const char* next;
};

const Cut kCuts[] = {
    {"02.Cinematic_Start 1", "11.Stage1"},
    {"02.Cinematic_Start 2", "11.Stage4"},
    {"02.Cinematic_Start 3", "02.Cinematic_Start 4"},
    {"02.Cinematic_Start 4", "11.Stage9"},
    {"11.StageEnding", "01.Credit"},
};

constexpr double kPressAt = 2;  // seconds into the cut-scene
constexpr double kLongest = 40;
// The fade out and in with a tip, at most.
constexpr double kHandOver = 5;

// One play of a cut-scene in a world of its own.
struct Play : CutsceneFixture {
    void TestBody() override {}
    using CutsceneFixture::Problems;
    using CutsceneFixture::RunUntil;
    using CutsceneFixture::RunUntilScene;
    using CutsceneFixture::Seconds;
    using CutsceneFixture::Start;
    using CutsceneFixture::Trace;
    using CutsceneFixture::world;

    // What a change of scene shows from outside, in order: the scenes, the music, the fade.
    std::vector<std::string> HandOver() const {
        std::vector<std::string> out;
        for (const Line& l : trace)
            if (l.text.starts_with("scene ") || l.text.starts_with("music ")) out.push_back(l.text);
        for (const Line& l : Log("W >>> Fade"))
            out.push_back(l.text);
        return out;
    }
};

class CutsceneSkip : public ::testing::TestWithParam<Cut> {};

TEST_P(CutsceneSkip, TheSkipButtonLeadsWhereTheEndLeadsAtOnce) {
    const Cut& cut = GetParam();
    std::vector<std::string> ended;
    {
        Play played;
        played.Start(cut.scene);
        ASSERT_TRUE(played.RunUntilScene(cut.next, kLongest)) << cut.scene << " never ends";
        played.Seconds(1);
        ended = played.HandOver();
    }

    Play skipped;
    skipped.Start(cut.scene);
    skipped.Seconds(kPressAt);
    skipped.world.GetSystem<tv::Input>()->QueuePress("ButtonSkip");
    ASSERT_TRUE(skipped.RunUntilScene(cut.next, kHandOver)) << "the skip did not lead on";
    skipped.Seconds(1);
    EXPECT_EQ(skipped.HandOver(), ended);
    EXPECT_THAT(skipped.Problems(), IsEmpty());
}

// Nothing of the skipped cut-scene acts after it: neither a second press nor its own end.
TEST_P(CutsceneSkip, ASkipActsOnce) {
    const Cut& cut = GetParam();
    Play p;
    p.Start(cut.scene);
    p.Seconds(kPressAt);
    auto* skip = p.world.Find("Cinematic")->GetComponent<game::CinematicSkip>();
    ASSERT_NE(skip, nullptr);
    skip->Skip();
    p.Seconds(1.0 / 60);
    EXPECT_FALSE(p.world.Find("ButtonSkip", true)->activeSelf());
    skip->Skip();
    p.RunUntil([] { return false; }, kLongest - kPressAt);
    EXPECT_EQ(p.Trace(std::string("scene ") + cut.next).size(), 1u);
    EXPECT_THAT(p.Problems(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(InTheGamesOrder, CutsceneSkip, ::testing::ValuesIn(kCuts),
                         [](const ::testing::TestParamInfo<Cut>& param) {
                             std::string name;
                             for (const char* c = param.param.scene; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
}  // namespace cutscenetest
