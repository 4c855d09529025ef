/*
 * Plays two timelines from a fixture scene, frame by frame, and checks which action ran in which
 * frame. Call actions end up in a Recorder component that stores the text with the frame number;
 * effects on other objects are polled after each step. Script starts by itself when frames run,
 * while Director waits for Play, and both share the one Recorder. The tests vary the frame length,
 * remove targets, end a run early and stop game time.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavWriter.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/timeline/Timeline.h"
#include "engine/tween/TweenSystem.h"

namespace timelinetest {

// What the scripts' Call actions reach, with the frame (0 = the first) each call came in.
class Recorder : public tv::Component {
public:
    struct Entry {
        std::string what;
        uint64_t frame;
        // Lets whole lists of entries be compared at once, so order, text and frame are checked
        // together.
        bool operator==(const Entry&) const = default;
        friend void PrintTo(const Entry& e, std::ostream* os) { *os << e.what << "@" << e.frame; }
    };
    std::vector<Entry> entries;
    // The frame being run is already counted, hence the minus one: the first Step gives 0. A call
    // made between frames gets the number of the last finished one. At least one frame must have
    // begun, or the unsigned number would wrap.
    void Note(std::string what) {
        entries.push_back({std::move(what), world().time().frameCount() - 1});
    }
};

// Registers the method under its name, which is how a Call action in the scene data can find it.
TV_COMPONENT(Recorder) {
    t.Method("Note", &Recorder::Note);
}

namespace {

// An eighth is exact in binary, so frame starts add up without rounding: frame 2 begins at exactly
// 0.25 and frame 8 at exactly 1.
constexpr double kEighth = 0.125;

// tests/fixtures/timeline/scenes/Cutscene.json in a world with tweens, animators and a
// (silent) audio system whose clip folder holds a "door" tone; warnings are kept.
class TimelineFixture : public ::testing::Test {
protected:
    // The systems, both captures and the scene source are in place before the scene is loaded, so
    // warnings given while loading are kept as well.
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tv-tl-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        std::string error;
        ASSERT_TRUE(tv::WavWriter::WriteTone(folder + "/door.wav", 0.5, 440.0, 22050, &error))
            << error;
        world.AddSystem<tv::TweenSystem>();
        world.AddSystem<tv::AnimationLibrary>().SetRoot(TORVANE_FIXTURES_DIR "/timeline");
        world.AddSystem<tv::AudioSystem>().SetClipFolder(folder);
        world.trace().SetCapture([this](std::string_view l) { trace.emplace_back(l); });
        // Forgets which once-only warnings were already given. Without it, a warning from an
        // earlier test in the same process could stay silent here.
        tv::Log::ResetOnce();
        tv::Log::SetCapture([this](tv::LogLevel level, std::string_view l) {
            if (level >= tv::LogLevel::Warning) warnings.emplace_back(l);
        });
        world.SetSceneSource(&content);
        ASSERT_TRUE(world.LoadSceneNow("Cutscene", &error)) << error;
    }
    void TearDown() override {
        // The capture points into this fixture, so it has to go before the fixture does.
        tv::Log::SetCapture({});
        std::filesystem::remove_all(folder);
    }

    // Null when the path or the component is missing. The accessors below dereference the result
    // at once and so rely on the scene having those objects.
    template <class C>
    C* Get(const char* path) const {
        tv::Object* o = world.Find(path, true);
        return o ? o->GetComponent<C>() : nullptr;
    }
    tv::Timeline& script() const { return *Get<tv::Timeline>("Script"); }
    tv::Timeline& director() const { return *Get<tv::Timeline>("Cutscene/Director"); }
    // A reference to the live list, which grows as frames run; iterators into it must be taken
    // after the last Step.
    const std::vector<Recorder::Entry>& notes() const { return Get<Recorder>("Recorder")->entries; }
    void Frames(int n, double dt = kEighth) {
        for (int i = 0; i < n; ++i)
            world.Step(dt);
    }
    // The calls of one script's actions.
    std::vector<Recorder::Entry> NotesOf(const std::string& what) const {
        // Script adds its own notes in the same world, so tests of Director pick theirs out by
        // text.
        std::vector<Recorder::Entry> out;
        for (const auto& e : notes())
            if (e.what == what) out.push_back(e);
        return out;
    }
    // Counts lines that contain both parts, in any order. An empty part matches every line, so
    // WarningsWith("[Timeline]", "") counts all lines with that tag.
    size_t WarningsWith(const std::string& a, const std::string& b) const {
        return static_cast<size_t>(std::count_if(warnings.begin(), warnings.end(), [&](auto& w) {
            return w.find(a) != std::string::npos && w.find(b) != std::string::npos;
        }));
    }

    // Declared before the world, which holds a pointer to it: members are destroyed in reverse
    // order, so the content outlives its user.
    tv::ContentLibrary content{TORVANE_FIXTURES_DIR "/timeline"};
    tv::World world;
    std::string folder;
    std::vector<std::string> trace;
    std::vector<std::string> warnings;
};

// Frames of different lengths: each action runs in the first frame that begins at or after
// its time, in time order, ties in the order the file lists them.
struct FrameCase {
    const char* name;
    double dt;
    int frames;
    std::vector<Recorder::Entry> expected;
};

class TimelineFrames : public TimelineFixture, public ::testing::WithParamInterface<FrameCase> {};

// Nobody calls Play here; the script starts with the first frame. Each case runs some frames past
// the last action, so a repeated action would show up as an extra entry.
TEST_P(TimelineFrames, RunActionsInTimeOrderInTheFirstFrameAtOrAfterTheirTime) {
    const FrameCase& c = GetParam();
    Frames(c.frames, c.dt);
    EXPECT_EQ(notes(), c.expected);
    EXPECT_FALSE(script().isPlaying());
    EXPECT_EQ(script().actionsDone(), script().actions.size());
}

// An action's frame is the first whose start is not before its time. With frames of 0.3 s, the
// starts are 0, 0.3, 0.6, 0.9 and 1.2: the action at 0.25 runs in frame 1, the one at 0.5 in frame
// 2, and the one at 1 has to wait for frame 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimelineFrames,
    ::testing::Values(
        FrameCase{"Eighths",
                  kEighth,
                  12,
                  {{"early", 0},
                   {"start", 0},
                   {"quarter A", 2},
                   {"quarter B", 2},
                   {"half", 4},
                   {"end", 8}}},
        // Frame starts add up to 0.30000000000000004 and 0.9999999999999999: still on time.
        FrameCase{"Tenths",
                  0.1,
                  14,
                  {{"early", 0},
                   {"start", 0},
                   {"quarter A", 3},
                   {"quarter B", 3},
                   {"half", 5},
                   {"end", 10}}},
        FrameCase{"Sixtieths",
                  1.0 / 60.0,
                  70,
                  {{"early", 0},
                   {"start", 0},
                   {"quarter A", 15},
                   {"quarter B", 15},
                   {"half", 30},
                   {"end", 60}}},
        // Long frames: the actions of 0.25 and 0.5 fall in one frame each, never earlier.
        FrameCase{"LongFrames",
                  0.3,
                  6,
                  {{"early", 0},
                   {"start", 0},
                   {"quarter A", 1},
                   {"quarter B", 1},
                   {"half", 2},
                   {"end", 4}}}),
    [](const auto& c) { return std::string(c.param.name); });

// Every kind of action, seen taking effect in its frame.
TEST_F(TimelineFixture, EveryKindActsInItsFrame) {
    tv::Object* gate = world.Find("Gate", true);
    tv::Object* hero = world.Find("Hero");
    auto* animator = hero->GetComponent<tv::Animator>();
    auto* speaker = Get<tv::AudioPlayer>("Speaker");
    // Keeps the first frame after which the condition held; -1 means it has not held yet. Later
    // changes don't matter, so a sound that has ended by the last frame still counts.
    struct Probe {
        const char* what;
        std::function<bool()> happened;
        int frame;
        int seen = -1;
    };
    // Frame n begins at n / 8 seconds, so the entries for frame 6 belong to 0.75 s and the call in
    // frame 8 to 1 s. The move starts in frame 2, is first visible in 3 and arrives in 2 + 4 = 6.
    std::vector<Probe> probes = {
        {"gate closed", [&] { return !gate->activeSelf(); }, 0},
        // A move shows its first step in the frame after the one it began in, and lands on the
        // fourth frame after it (0.5 s in 1/8 s frames).
        {"hero moving", [&] { return hero->transform().position().x > 0; }, 3},
        {"hero arrived", [&] { return hero->transform().position() == tv::Vec3(4, 0, 2); }, 6},
        {"running", [&] { return animator->GetBool("run"); }, 2},
        {"attacking", [&] { return animator->GetInteger("attack") == 2; }, 6},
        {"door sound", [&] { return speaker->isPlaying() && speaker->clip == "door"; }, 6},
        {"called", [&] { return !NotesOf("cut").empty(); }, 8},
    };
    director().Play();
    for (int frame = 0; frame < 12; ++frame) {
        Frames(1);
        for (Probe& p : probes)
            if (p.seen < 0 && p.happened()) p.seen = frame;
    }
    for (const Probe& p : probes)
        EXPECT_EQ(p.seen, p.frame) << p.what;
    // The probe only shows that the sound was playing; the trace shows that it was started once
    // and not again in later frames.
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(),
                            [](const std::string& l) { return l.ends_with(" play door"); }),
              1);
    EXPECT_FALSE(director().isPlaying());
}

TEST_F(TimelineFixture, AMissingTargetIsReportedOnceWithItsPathAndIndexAndSkipped) {
    // The first run takes frames 0 to 9 and the second 10 to 19, so the closing call at 1 s lands
    // in frame 8 and then in 10 + 8 = 18.
    for (int run = 0; run < 2; ++run) {
        director().Play();
        Frames(10);
    }
    EXPECT_EQ(WarningsWith("Cutscene/Director", "actions[3]"), 1u);
    // No other timeline warning came up, so the second run added none for the same action.
    EXPECT_EQ(WarningsWith("[Timeline]", ""), 1u);
    // The actions after it still ran, in both runs.
    EXPECT_EQ(NotesOf("cut"), (std::vector<Recorder::Entry>{{"cut", 8}, {"cut", 18}}));
}

TEST_F(TimelineFixture, ATargetDestroyedMidSceneIsSkippedAndTheRestGoesOn) {
    director().Play();
    // Frames 0 to 2 run while both targets exist, so the hero is destroyed with his move under
    // way. The two actions that need the missing objects come due in frame 6, and the call in
    // frame 8 must still happen.
    Frames(3);
    world.DestroyNow(world.Find("Speaker"));
    world.DestroyNow(world.Find("Hero"));
    Frames(8);
    EXPECT_EQ(WarningsWith("Cutscene/Director", "actions[4] (AnimatorInt)"), 1u);
    EXPECT_EQ(WarningsWith("Cutscene/Director", "actions[5] (PlaySound)"), 1u);
    EXPECT_EQ(NotesOf("cut"), (std::vector<Recorder::Entry>{{"cut", 8}}));
}

// Ways a running scene is ended: none of its later actions run, and Play starts it over.
struct EndCase {
    const char* name;
    std::function<void(tv::Timeline&)> end;
};

class TimelineEnd : public TimelineFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TimelineEnd, EndsTheRunAndPlayStartsOver) {
    Frames(3);  // up to and with the quarter notes
    ASSERT_EQ(notes().size(), 4u);
    GetParam().end(script());
    // Twenty frames are 2.5 s, well past the script's last action at 1 s, so anything still
    // pending would have shown.
    Frames(20);
    EXPECT_EQ(notes().size(), 4u);
    EXPECT_FALSE(script().isPlaying());

    // Needed for the case that switched the object off; in the others it is active already.
    script().gameObject().SetActive(true);
    script().Play();  // between frames: its time-0 actions run now, in the last frame's count
    // Frames 0 to 22 have run, so the immediate actions are noted under 22. The next three frames
    // begin 0, 0.125 and 0.25 s into the new run, which puts the quarter notes in frame 25.
    Frames(3);
    // Skips the four entries of the first run.
    const std::vector<Recorder::Entry> restarted(notes().begin() + 4, notes().end());
    EXPECT_EQ(restarted, (std::vector<Recorder::Entry>{
                             {"early", 22}, {"start", 22}, {"quarter A", 25}, {"quarter B", 25}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, TimelineEnd,
                         ::testing::Values(EndCase{"Stop",
                                                   [](tv::Timeline& timeline) { timeline.Stop(); }},
                                           EndCase{"StopBoundAsAButtonWouldCallIt",
                                                   [](tv::Timeline& timeline) {
                                                       // Goes through the registered method table instead
                                                       // of a direct call, so this also fails if Stop is
                                                       // not registered under that name.
                                                       tv::MethodBinding b;
                                                       b.target = &timeline;
                                                       b.method =
                                                           timeline.type()->FindMethod("Stop");
                                                       ASSERT_NE(b.method, nullptr);
                                                       EXPECT_TRUE(b.Invoke());
                                                   }},
                                           EndCase{"ObjectDeactivated",
                                                   [](tv::Timeline& timeline) {
                                                       timeline.gameObject().SetActive(false);
                                                   }}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(TimelineFixture, APauseHoldsTheSceneWhereItIs) {
    Frames(3);  // frames 0-2: game time 0.375 at their end
    // Frames are still stepped and counted at scale 0, but game time stands still. At normal speed
    // these fifty would be 6.25 s, enough to finish the script.
    world.SetTimeScale(0);
    Frames(50);  // frames 3-52 stand still
    EXPECT_EQ(notes().size(), 4u);
    EXPECT_TRUE(script().isPlaying());
    world.SetTimeScale(1);
    Frames(10);  // frame 53 begins at 0.375, 54 at 0.5 and 58 at 1
    ASSERT_EQ(notes().size(), 6u);
    EXPECT_EQ(notes()[4], (Recorder::Entry{"half", 54}));
    EXPECT_EQ(notes()[5], (Recorder::Entry{"end", 58}));
}

}  // namespace
}  // namespace timelinetest
