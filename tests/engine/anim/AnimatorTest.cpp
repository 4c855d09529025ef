/*
 * Checks tv::Animator on the small fixture model and its character.json: which state the rules
 * choose, one-shot states, clip poses, fades, speed, warnings, missing parts and trace lines. The
 * tests set parameters, step the world and then read the current state or the transforms of the
 * parts. Parameters act only during a step, so Step(0) is used to get a state chosen without
 * moving time on. The expected numbers follow from frames of 1/8 s and the lengths and keys of the
 * fixture clips.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/engine/anim/AnimFixture.h"

namespace {

// One row of the rule table: the bools set to true, the integers set, and the state expected.
// Parameters not listed keep their defaults.
struct RuleCase {
    std::vector<std::string> bools;
    std::vector<std::pair<std::string, int>> integers;
    const char* state;
};

TEST(AnimatorRules, ParametersChooseTheFirstRuleThatHolds) {
    // Several rows set two competing parameters to pin the order of the rules: Die before Rise,
    // Rise before Dash, Dash before Kick, Kick before Attack1, and Attack1 before Run.
    const std::vector<RuleCase> cases = {
        {{}, {}, "Idle"},
        {{"run"}, {}, "Run"},
        {{"run", "damage"}, {}, "Idle"},  // every condition of a rule must hold
        {{"run"}, {{"attack_normal", 1}}, "Attack1"},
        {{}, {{"attack_normal", 2}}, "Attack2"},
        {{}, {{"attack_normal", 3}}, "Idle"},  // no rule asks for 3
        {{}, {{"kick", 1}, {"attack_normal", 1}}, "Kick"},
        {{}, {{"dash", 1}, {"kick", 1}}, "Dash"},
        {{"underground"}, {{"dash", 1}}, "Rise"},
        {{"die", "underground", "run"}, {}, "Die"},
    };
    for (const RuleCase& c : cases) {
        // A new world and animator for each row, so that no parameter or state carries over from
        // the row before.
        AnimFixture f;
        tv::Animator& a = f.MakeCharacter();
        for (const auto& b : c.bools)
            a.SetBool(b, true);
        for (const auto& [name, v] : c.integers)
            a.SetInteger(name, v);
        f.world.Step(0);
        EXPECT_EQ(a.currentState().name, c.state) << "case expecting " << c.state;
        // An undeclared name or a wrong type would be warned about, so this also checks the
        // table's own spelling. A value that no rule asks for, such as 3, is no reason for a
        // warning.
        EXPECT_TRUE(f.warnings.empty());
    }
}

TEST(AnimatorRules, ParametersTakeEffectInTheAnimatorsFrame) {
    AnimFixture f;
    tv::Animator& a = f.MakeCharacter();
    f.Frames(1);
    a.SetInteger("attack_normal", 1);
    EXPECT_EQ(a.currentState().name, "Idle");  // the choice is made in the animator's frame
    f.Frames(1);
    EXPECT_EQ(a.currentState().name, "Attack1");
    // The frame that chooses the state also plays it for its whole length: 0.125 s of a 1 s clip.
    EXPECT_FLOAT_EQ(a.currentState().normalizedTime, 0.125f);
}

TEST(AnimatorOneShot, ReturnsToTheChosenStateAndWaitsForItsRuleToLetGo) {
    AnimFixture f;
    tv::Animator& a = f.MakeCharacter();
    a.SetBool("run", true);
    f.world.Step(0);
    a.SetInteger("kick", 1);
    // Three frames are 0.375 s of a 0.5 s clip, hence 0.75.
    f.Frames(3);
    EXPECT_EQ(a.currentState().name, "Kick");
    EXPECT_FLOAT_EQ(a.currentState().normalizedTime, 0.75f);
    f.Frames(1);  // the kick's clip ends at 0.5 s
    EXPECT_EQ(a.currentState().name, "Run");
    EXPECT_TRUE(a.currentState().fading);
    f.Frames(8);  // "kick" still 1: the spent kick is not played again
    EXPECT_EQ(a.currentState().name, "Run");

    a.SetInteger("kick", 0);
    // The animator has to see the 0 in a frame of its own. Without this step it would only ever
    // find 1 and the kick would stay spent.
    f.Frames(1);
    a.SetInteger("kick", 1);
    f.Frames(1);
    EXPECT_EQ(a.currentState().name, "Kick");
}

TEST(AnimatorOneShot, OtherRulesStillWinWhileItIsSpent) {
    AnimFixture f;
    tv::Animator& a = f.MakeCharacter();
    a.SetInteger("kick", 1);
    // Four frames are 0.5 s, the whole kick. No other rule holds, so the animator falls back to
    // Idle with "kick" still at 1.
    f.Frames(4);
    EXPECT_EQ(a.currentState().name, "Idle");
    a.SetInteger("dash", 1);
    f.Frames(1);
    EXPECT_EQ(a.currentState().name, "Dash");
    a.SetInteger("dash", 0);
    f.Frames(1);  // "kick" never let go: the kick stays spent
    EXPECT_EQ(a.currentState().name, "Idle");
}

TEST(AnimatorClips, KeysAreReachedAtTheirTimesAndInterpolatedBetween) {
    AnimFixture f;
    tv::Animator& a = f.MakeCharacter();
    a.SetInteger("attack_normal", 1);
    // Starts the attack at time 0, so that the frame numbers below count from the start of the
    // clip.
    f.world.Step(0);
    tv::Transform& arm = AnimFixture::Part(a, "ArmL");
    tv::Transform& head = AnimFixture::Part(a, "Body/Head");
    // Pairs of frame and z. The arm moves 0.5 a frame up to 2 at frame 4 (0.5 s) and back to 0 at
    // frame 8 (1 s). Frame 12 lies past the end, where the last pose is held.
    const std::vector<std::pair<int, float>> expected = {{0, 0}, {1, 0.5f}, {2, 1}, {3, 1.5f},
                                                         {4, 2}, {6, 1},    {8, 0}, {12, 0}};
    int at = 0;
    for (const auto& [frame, z] : expected) {
        // The table holds absolute frames, so only the difference is run: two frames to get from 4
        // to 6, none for the first row.
        f.Frames(frame - at);
        at = frame;
        EXPECT_FLOAT_EQ(arm.localPosition().z, z) << "frame " << frame;
        EXPECT_FLOAT_EQ(arm.localPosition().y, 1) << "frame " << frame;
    }
    // One key: that pose all through the clip.
    EXPECT_EQ(head.localScale(), tv::Vec3(2));
    // After 1.5 s of a 1 s clip the time stands at 1, whereas the looping run in the next test
    // counts on past it.
    EXPECT_EQ(a.currentState().normalizedTime, 1.0f);
}

TEST(AnimatorClips, StateSpeedAndLoopsFollowTheClip) {
    AnimFixture f;
    tv::Animator& a = f.MakeCharacter();
    a.SetInteger("attack_normal", 2);  // Attack1's clip at half speed
    f.world.Step(0);
    // Four frames are 0.5 s, at half speed 0.25 s of the clip. That is frame 2 of the previous
    // test, where z is 1.
    f.Frames(4);
    EXPECT_FLOAT_EQ(AnimFixture::Part(a, "ArmL").localPosition().z, 1);

    AnimFixture g;
    tv::Animator& runner = g.MakeCharacter();
    runner.SetBool("run", true);  // a 1 s loop at speed 2: 40 degrees at 0, -40 at 0.5
    g.world.Step(0);
    tv::Transform& leg = AnimFixture::Part(runner, "LegL");
    const double dt = 1.0 / 16;  // 0.125 s of the clip a frame
    EXPECT_ROTATION(leg.localRotation(), tv::Vec3(40, 0, 0));
    g.Frames(1, dt);
    EXPECT_ROTATION(leg.localRotation(), tv::Vec3(20, 0, 0));
    // Four frames in all, 0.5 s of the clip. The leg turns 80 degrees in that time, 20 degrees a
    // frame.
    g.Frames(3, dt);
    EXPECT_ROTATION(leg.localRotation(), tv::Vec3(-40, 0, 0));
    g.Frames(1, dt);  // past the last key the loop heads back to the first
    EXPECT_ROTATION(leg.localRotation(), tv::Vec3(-20, 0, 0));
    g.Frames(4, dt);
    EXPECT_ROTATION(leg.localRotation(), tv::Vec3(20, 0, 0));
    // Nine frames of 0.125 make 1.125: finished loops stay in the count, and the pose comes from
    // the 0.125 left over, the same 20 degrees as after the first frame.
    EXPECT_FLOAT_EQ(runner.currentState().normalizedTime, 1.125f);
}

TEST(AnimatorFade, BlendsFromTheShownPoseAndReachesTheTarget) {
    AnimFixture f;
    tv::Animator& a = f.MakeCharacter();
    // Shows Idle first, so that there is a pose to fade from.
    f.world.Step(0);
    tv::Transform& body = AnimFixture::Part(a, "Body");
    EXPECT_EQ(body.localPosition(), tv::Vec3(0, 1, 0));

    a.SetBool("die", true);  // Die fades in over 0.25 s
    f.Frames(1);
    EXPECT_TRUE(a.currentState().fading);
    // Halfway: half of Idle at 0 s (rest position, no turn), half of Die at 0.125 s.
    EXPECT_FLOAT_EQ(body.localPosition().y, 0.625f);
    EXPECT_ROTATION(body.localRotation(), tv::Vec3(-5.625f, 0, 0));

    // The second frame completes the 0.25 s of the fade.
    f.Frames(1);
    EXPECT_FALSE(a.currentState().fading);
    // Die alone at 0.25 s. Its turn of -22.5 is twice the -11.25 it had at 0.125 s, half of which
    // gave the -5.625 above. Its height was 0.25 there too, and 0.625 lies midway between that and
    // 1.
    EXPECT_FLOAT_EQ(body.localPosition().y, 0.25f);
    EXPECT_ROTATION(body.localRotation(), tv::Vec3(-22.5f, 0, 0));
}

TEST(AnimatorFade, PartsTheNewClipDoesNotKeyReturnToRest) {
    AnimFixture f;
    tv::Animator& a = f.MakeCharacter();
    a.SetBool("run", true);
    f.world.Step(0);
    tv::Transform& leg = AnimFixture::Part(a, "LegL");
    EXPECT_ROTATION(leg.localRotation(), tv::Vec3(40, 0, 0));
    a.SetBool("run", false);
    // Two frames are enough for the fade back to Idle to bring the leg to rest. If parts without
    // keys were left alone, it would keep an angle of the run.
    f.Frames(2);
    EXPECT_EQ(a.currentState().name, "Idle");
    EXPECT_ROTATION(leg.localRotation(), tv::Vec3(0, 0, 0));
    // The rest position is the one MakeCharacter gave the part.
    EXPECT_EQ(leg.localPosition(), tv::Vec3(-0.2f, 0.4f, 0));
}

TEST(AnimatorSpeed, ZeroFreezesClipAndFade) {
    AnimFixture f;
    tv::Animator& a = f.MakeCharacter("Zombie");
    a.SetBool("underground", true);
    // Set before the first step, so that the very first state is chosen with the animator already
    // frozen.
    a.speed = 0;
    f.Frames(5);
    tv::Transform& body = AnimFixture::Part(a, "Body");
    EXPECT_EQ(a.currentState().name, "Rise");  // shown at once, even frozen
    EXPECT_EQ(a.currentState().normalizedTime, 0);
    EXPECT_EQ(body.localPosition(), tv::Vec3(0, -2, 0));

    a.speed = 1;
    // Eight frames are 1 s of the rise, from -2 up to -1.
    f.Frames(8);
    EXPECT_FLOAT_EQ(body.localPosition().y, -1);

    a.SetBool("underground", false);
    a.speed = 0;
    f.Frames(6);  // the fade to Idle has begun and stands still
    EXPECT_EQ(a.currentState().name, "Idle");
    EXPECT_TRUE(a.currentState().fading);
    // No fade time has passed, so Idle has no share in the pose yet and the body stays where the
    // rise left it.
    EXPECT_FLOAT_EQ(body.localPosition().y, -1);
}

TEST(AnimatorSpeed, TimeScaleZeroStopsItToo) {
    AnimFixture f;
    tv::Animator& a = f.MakeCharacter();
    a.SetInteger("attack_normal", 1);
    // One running frame brings the time to 0.125, a value other than 0 that the stopped frames
    // must keep.
    f.Frames(1);
    f.world.SetTimeScale(0);
    f.Frames(4);
    EXPECT_FLOAT_EQ(a.currentState().normalizedTime, 0.125f);
}

TEST(AnimatorWarnings, AnUnknownParameterIsReportedOnceAndIgnored) {
    AnimFixture f;
    tv::Animator& a = f.MakeCharacter();
    tv::Animator& b = f.MakeCharacter("Hero2");
    // Both characters use character.json. Six wrong calls over two animators and three frames
    // still give a single warning.
    for (int i = 0; i < 3; ++i) {
        a.SetBool("jump", true);
        b.SetBool("jump", true);
        f.Frames(1);
    }
    EXPECT_FALSE(a.GetBool("jump"));
    ASSERT_EQ(f.warnings.size(), 1u);
    EXPECT_NE(f.warnings[0].find("character.json"), std::string::npos) << f.warnings[0];
    EXPECT_NE(f.warnings[0].find("\"jump\""), std::string::npos) << f.warnings[0];
    EXPECT_NE(f.warnings[0].find("Hero"), std::string::npos) << f.warnings[0];

    // A wrong type gets a warning of its own, apart from the one for "jump", and the bool keeps
    // its value.
    a.SetInteger("run", 1);  // declared, but as a bool
    ASSERT_EQ(f.warnings.size(), 2u);
    EXPECT_NE(f.warnings[1].find("as a bool"), std::string::npos) << f.warnings[1];
    EXPECT_FALSE(a.GetBool("run"));
    EXPECT_EQ(a.currentState().name, "Idle");
}

TEST(AnimatorParts, AMissingPartIsReportedAndTheOthersPlay) {
    AnimFixture f;
    tv::Animator& a = f.MakeCharacter();
    // Removed before the animator's first frame, so the part is missing from the start.
    f.world.DestroyNow(&AnimFixture::Part(a, "ArmL").gameObject());
    a.SetInteger("attack_normal", 1);
    // The arm is missing in all four frames, but only one warning is expected.
    f.Frames(4);
    ASSERT_EQ(f.warnings.size(), 1u);
    EXPECT_NE(f.warnings[0].find("\"ArmL\""), std::string::npos) << f.warnings[0];
    EXPECT_EQ(AnimFixture::Part(a, "Body/Head").localScale(), tv::Vec3(2));
}

TEST(AnimatorParts, AReplacedPartIsFoundWhenTheNextStateBegins) {
    AnimFixture f;
    tv::Animator& a = f.MakeCharacter();
    // Lets Idle begin while the old arm is still there, so that the replacement comes after a
    // state has started.
    f.Frames(1);
    f.world.DestroyNow(&AnimFixture::Part(a, "ArmL").gameObject());
    tv::Object& arm = f.world.CreateObject("ArmL", &a.transform());
    arm.transform().SetLocalPosition({-0.5f, 1, 0});
    a.SetInteger("attack_normal", 1);
    // Two frames are 0.25 s of the attack, where its clip puts the arm at z 1. The new arm was
    // created at z 0, so only the clip can have moved it.
    f.Frames(2);
    EXPECT_FLOAT_EQ(arm.transform().localPosition().z, 1);
}

TEST(AnimatorTrace, StateChangesAreTraced) {
    AnimFixture f;
    std::vector<std::string> lines;
    // Set before the first frame, so that the choice of Idle is caught as the first line.
    f.world.trace().SetCapture([&](std::string_view l) { lines.emplace_back(l); });
    tv::Animator& a = f.MakeCharacter();
    f.Frames(1);
    a.SetBool("run", true);
    f.Frames(1);
    // One line for each change of state: the start in Idle, then the change to Run.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("anim Hero Idle"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("anim Hero Run"), std::string::npos) << lines[1];
}

}  // namespace
