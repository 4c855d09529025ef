/*
 * Checks which controller documents are accepted and what is reported for the others, first in
 * memory through AnimationController::Parse, then from disk through the library and its animators.
 * The parse cases spoil a copy of one good document, so an error can be traced to the change made.
 * The disk cases write into a temporary folder of their own, point AnimFixture's library at it,
 * make characters, step the world and read the errors the fixture captured.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/content/ContentErrors.h"
#include "engine/core/ComponentType.h"
#include "tests/engine/anim/AnimFixture.h"

namespace {

// A controller that is right, for the cases below to break one field at a time.
const char* kGood = R"({
  "parameters": { "run": false, "kick": 0 },
  "default": "Idle",
  "rules": [ { "when": { "run": true }, "state": "Run" } ],
  "states": { "Idle": { "loop": true }, "Run": { "loop": true } },
  "clips": {
    "Idle": { "keys": [ { "t": 0, "Body": { "rotation": [0, 0, 0] } } ] },
    "Run":  { "length": 1, "keys": [ { "t": 0, "Body": { "position": [0, 1, 0] } } ] }
  }
})";

// Parsed afresh on each call, so a test can change its copy without touching the next case.
nlohmann::json Good() {
    return nlohmann::json::parse(kGood);
}

std::string ParseErrors(const nlohmann::json& doc) {
    tv::ContentErrors errors;
    auto c = tv::AnimationController::Parse(doc, "animations/test.json", errors);
    // Checked on the way for each document that passes through here: there is a controller exactly
    // when there are no errors, so a broken document must not yield a half-read one.
    EXPECT_EQ(c == nullptr, !errors.empty());
    return errors.Joined();
}

TEST(ControllerFile, TheGoodOneReadsWhole) {
    EXPECT_EQ(ParseErrors(Good()), "");
    tv::ContentErrors errors;
    auto c = tv::AnimationController::Parse(Good(), "animations/test.json", errors);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->parameters.size(), 2u);
    EXPECT_EQ(c->states[c->defaultState].name, "Idle");
    // Both clips key the same part, Body, so there is one entry; its channels are the union of
    // Idle's rotation and Run's position.
    ASSERT_EQ(c->parts.size(), 1u);
    EXPECT_EQ(c->partChannels[0], tv::kChannelPosition | tv::kChannelRotation);
    // The length comes from its own field: Run's only key is at 0, so a length taken from the keys
    // would be 0.
    EXPECT_EQ(c->clips[c->FindClip("Run")].length, 1.0f);
}

// One change to the good document and a piece of the message it must cause. The pointer is a JSON
// pointer, in which ~1 stands for a slash: Body~1 adds a field named "Body/".
struct BadCase {
    const char* pointer;   // where the good document is changed
    nlohmann::json value;  // null removes the field
    const char* message;
};

TEST(ControllerFile, EachWrongFieldIsNamedWithTheFile) {
    using nlohmann::json;
    // An index one past the end of an array appends, so /clips/Idle/keys/1 gives Idle a second
    // key. Its time 0 equals the first key's, which shows that equal times are refused as well as
    // falling ones.
    const std::vector<BadCase> cases = {
        {"/default", nullptr, "animations/test.json: default: missing"},
        {"/default", "Walk", "animations/test.json: default: no state named \"Walk\""},
        {"/states/Run/clip", "Runn", "states.Run.clip: no clip named \"Runn\""},
        {"/states/Run/lop", true, "states.Run.lop: unknown field"},
        {"/states/Run/once", true, "states.Run.once: a looping state never ends"},
        {"/states/Run/speed", -1, "states.Run.speed: must not be negative"},
        {"/clips/Run/rootMotion", json::array({0, 1}), "clips.Run.rootMotion: expected 3 numbers"},
        {"/parameters/blend", 0.5, "parameters.blend: expected true or false"},
        {"/rules/0/when/jump", true, "rules[0].when.jump: no parameter of that name"},
        {"/rules/0/when/run", 1,
         "rules[0].when.run: a bool parameter: expected true or false, got 1"},
        {"/rules/0/when/kick", "one", "rules[0].when.kick: an integer parameter"},
        {"/rules/0/state", "Fly", "rules[0].state: no state named \"Fly\""},
        {"/clips/Idle/keys/0/Body/rotation", json::array({0, 0, "x"}),
         "clips.Idle.keys[0].Body.rotation: expected 3 numbers [x, y, z], got [0,0,\"x\"]"},
        {"/clips/Idle/keys/0/Body/scale", json::array({1, 1}), "clips.Idle.keys[0].Body.scale"},
        {"/clips/Idle/keys/0/Body/spin", 1, "clips.Idle.keys[0].Body.spin: unknown field"},
        {"/clips/Idle/keys/1", json::parse(R"({"t": 0, "Body": {"rotation": [1, 0, 0]}})"),
         "clips.Idle.keys[1].t: keys must come in rising time"},
        {"/clips/Idle/keys/0/Body~1", json::parse(R"({"rotation": [1, 0, 0]})"),
         "clips.Idle.keys[0].Body/: expected a part path"},
        {"/clips/Run/length", -0.5, "clips.Run.length: must not be negative"},
        {"/clips/Run/keys/1", json::parse(R"({"t": 2, "Body": {"position": [0, 0, 0]}})"),
         "clips.Run.length: ends before the last key at 2, got 1"},
        {"/clips/Run/keys", nullptr, "clips.Run.keys: missing"},
        {"/fade", "slow", "animations/test.json: fade: expected a number, got \"slow\""},
        {"/colour", 1, "animations/test.json: colour: unknown field"},
    };
    for (const BadCase& c : cases) {
        json doc = Good();
        const json::json_pointer at(c.pointer);
        // Erasing works on the container, so the field is removed by name from its parent; for
        // /default the parent is the document itself.
        if (c.value.is_null())
            doc.at(at.parent_pointer()).erase(at.back());
        else
            doc[at] = c.value;
        const std::string errors = ParseErrors(doc);
        // The message only has to occur somewhere in the joined text, so a case may leave out the
        // file name, and further errors beside the expected one do not fail it.
        EXPECT_NE(errors.find(c.message), std::string::npos)
            << c.pointer << "\n  got: " << errors << "\n  expected: " << c.message;
    }
}

// The two faults sit in unrelated sections, so finding both shows that parsing goes on after the
// first.
TEST(ControllerFile, EveryProblemOfAFileIsListed) {
    nlohmann::json doc = Good();
    doc["states"]["Run"]["clip"] = "Runn";
    doc["rules"][0]["when"]["jump"] = true;
    const std::string errors = ParseErrors(doc);
    EXPECT_NE(errors.find("states.Run.clip"), std::string::npos) << errors;
    EXPECT_NE(errors.find("rules[0].when.jump"), std::string::npos) << errors;
}

// Through the library: a broken file on disk leaves its animators still, with one error.
class BadFile : public ::testing::Test {
protected:
    // The process id and the test's name keep test processes that run at the same time out of each
    // other's folders. GoogleTest has set the current test before the fixture is built, so the
    // name can be read in this initializer.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("tv-anim-" + std::to_string(getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, destroyed at the end of the statement; that flushes and
        // closes the file before the library opens it.
        std::ofstream(dir / name) << text;
    }
};

TEST_F(BadFile, SyntaxErrorNamesTheFileAndLine) {
    // The misspelt "tru" stands on the third line of the text, which the message has to name.
    Write("broken.json", "{\n  \"states\": {\n    \"Idle\": { \"loop\": tru }\n  }\n}\n");
    AnimFixture f;
    // Replaces the folder set by AnimFixture's constructor, so it has to come before a character's
    // file is looked for.
    f.library.SetRoot(dir);
    tv::Animator& a = f.MakeCharacter("Hero", "broken.json");
    // A second animator on the same file: the broken file must still give one error, not one per
    // animator.
    tv::Animator& b = f.MakeCharacter("Hero2", "broken.json");
    // Setting a parameter when no controller could be read must not add a warning or an error of
    // its own.
    a.SetBool("run", true);
    f.Frames(3);
    ASSERT_EQ(f.errors.size(), 1u);
    EXPECT_NE(f.errors[0].find("broken.json: "), std::string::npos) << f.errors[0];
    EXPECT_NE(f.errors[0].find("line 3"), std::string::npos) << f.errors[0];
    EXPECT_TRUE(f.warnings.empty());
    EXPECT_EQ(a.controller(), nullptr);
    EXPECT_EQ(b.currentState().name, "");
    // Body is still where MakeCharacter placed it, so nothing was animated in the three frames.
    EXPECT_EQ(AnimFixture::Part(a, "Body").localPosition(), tv::Vec3(0, 1, 0));
}

TEST_F(BadFile, WrongFieldsAreOneErrorWithALinePerField) {
    nlohmann::json doc = Good();
    doc["states"]["Run"]["clip"] = "Runn";
    doc["default"] = "Walk";
    Write("wrong.json", doc.dump(2));
    AnimFixture f;
    f.library.SetRoot(dir);
    tv::Animator& a = f.MakeCharacter("Hero", "wrong.json");
    f.Frames(2);
    // Reading a parameter of a refused controller answers 0 and adds no error to the two counted
    // below.
    EXPECT_EQ(a.GetInteger("kick"), 0);
    ASSERT_EQ(f.errors.size(), 2u);  // one error, written as two lines
    // The order of the lines is part of the check: the problem in the states comes before the one
    // in the default.
    EXPECT_NE(f.errors[0].find("wrong.json: states.Run.clip: no clip named \"Runn\""),
              std::string::npos)
        << f.errors[0];
    EXPECT_NE(f.errors[1].find("wrong.json: default: no state named \"Walk\""), std::string::npos)
        << f.errors[1];
}

TEST_F(BadFile, AMissingFileOrNoFileAtAllIsReportedOnce) {
    AnimFixture f;
    f.library.SetRoot(dir);
    tv::Animator& a = f.MakeCharacter("Hero", "animations/none.json");
    tv::Animator& b = f.MakeCharacter("Hero2", "animations/none.json");
    tv::Animator& c = f.MakeCharacter("Hero3", "");
    f.Frames(2);
    // Three animators give two errors: the two that share none.json count once, and the one
    // without a file has its own, which names the object because there is no file to name.
    ASSERT_EQ(f.errors.size(), 2u);
    EXPECT_NE(f.errors[0].find("animations/none.json: cannot be read"), std::string::npos)
        << f.errors[0];
    EXPECT_NE(f.errors[1].find("Hero3"), std::string::npos) << f.errors[1];
    EXPECT_EQ(a.currentState().name, "");
    EXPECT_EQ(b.controller(), nullptr);
    EXPECT_EQ(c.controller(), nullptr);
}

TEST_F(BadFile, StatesOutsideTheContentFolderAreNeverOpened) {
    // A good controller just outside the root: reachable by "..", never read.
    Write("outside.json", Good().dump());
    // The inner folder has to exist for two of the cases: "animations" must name a real folder to
    // be refused as not a file, and animations/../../outside.json must really lead to the good
    // file, so that its refusal is due to the path.
    std::filesystem::create_directories(dir / "root" / "animations");
    AnimFixture f;
    f.library.SetRoot(dir / "root");
    const std::pair<std::string, std::string> cases[] = {
        {"/etc/passwd", "bad states file \"/etc/passwd\": it is absolute"},
        {"../outside.json", "bad states file \"../outside.json\": it contains"},
        {"animations/../../outside.json", "it contains \".\" or \"..\""},
        {(dir / "outside.json").string(), "it is absolute"},
        {"animations", "animations: not a file"},
        {"animations//x.json", "it has an empty folder name"},
    };
    std::vector<tv::Animator*> animators;
    for (const auto& [states, expected] : cases)
        animators.push_back(&f.MakeCharacter("Hero " + states, states));
    f.Frames(1);
    // One error per case, in the order the characters were made; the loop below relies on it to
    // match errors[i] with cases[i].
    ASSERT_EQ(f.errors.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_NE(f.errors[i].find(cases[i].second), std::string::npos) << f.errors[i];
        EXPECT_EQ(animators[i]->controller(), nullptr) << cases[i].first;
    }
}

// AnimFixture is not used because its constructor adds the library, so the log is captured by
// hand.
TEST(AnimatorLibrary, WithoutOneAnimatorsStayStillWithOneError) {
    std::vector<std::string> errors;
    // Clears the record of errors already written once, so that an earlier test in the same
    // process cannot keep this one from appearing.
    tv::Log::ResetOnce();
    tv::Log::SetCapture([&](tv::LogLevel level, std::string_view line) {
        if (level == tv::LogLevel::Error) errors.emplace_back(line);
    });
    tv::World world;
    tv::Object& o = world.CreateObject("Hero");
    tv::Animator* a = o.AddComponent<tv::Animator>();
    a->states = "character.json";
    a->SetBool("run", true);
    // The repeated call and the frame below give the error further chances to be written; still
    // only one is expected.
    a->SetBool("run", true);
    world.Step(0.125);
    // The callback refers to the local vector, so it is taken off before the ASSERT, which leaves
    // the test at once when it fails.
    tv::Log::SetCapture({});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no AnimationLibrary"), std::string::npos) << errors[0];
}

}  // namespace
