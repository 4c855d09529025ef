/*
 * Feeds broken scenes, templates, names and files to the content loader, and checks what it
 * reports and that it builds nothing from them. Each test writes its JSON into a TempContent
 * folder, points the loader at it, then asks for a scene, a template, a single file or a check of
 * the whole folder. Most mistakes are rows of kErrorCases, which pass through a single
 * parameterised test; the tests after it cover scene names, size and depth limits, CheckAll and
 * FindTemplate. The component types named in the JSON come from TestComponents, so the expected
 * messages depend on the names described there.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/content/ContentFile.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/World.h"
#include "tests/engine/content/TestComponents.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// A content folder written by the test, removed after it.
class TempContent {
public:
    // The process id keeps test programs running side by side apart, and the serial keeps folders
    // within one process apart: process 4242 gets torvane-content-4242-0, then
    // torvane-content-4242-1.
    TempContent() {
        static int serial = 0;
        root_ = fs::temp_directory_path() /
                ("torvane-content-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
        // Creates the missing root as well, which the tests that write f.json or secret.json
        // straight into it rely on.
        fs::create_directories(root_ / "scenes");
        fs::create_directories(root_ / "templates");
    }
    ~TempContent() {
        // With an error_code, remove_all reports a failed removal here instead of throwing; an
        // exception leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // A copy would hold the same path, and the first of the two to be destroyed would remove the
    // folder from under the other.
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    // Replaces a file that already exists. Binary mode writes the bytes exactly as given, which
    // the size limit test counts on, and the temporary stream closes at the end of the statement,
    // so the text is in the file before a loader opens it. The parent folder must exist already.
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

// One scene, "s", with the hero holding one Probe whose fields are `probe`.
std::string HeroScene(const std::string& probe, const std::string& more = "") {
    // The text in probe lands right after a comma, so it must be at least one "key": value pair
    // with no trailing comma: "count": "x" gives { "type": "Probe", "count": "x" }. The text in
    // more follows the hero inside the objects array, so when it is not empty it has to start with
    // a comma. The child Body with its Receiver is there for references such as
    // #Hero/Body:Receiver to point at.
    return R"({ "objects": [ { "name": "Hero", "components": [ { "type": "Probe", )" + probe +
           R"( } ], "children": [ { "name": "Body", "components": [ { "type": "Receiver" } ] } ] })" +
           more + " ] }";
}

// Arrays and objects `depth` levels deep.
std::string Nested(int depth) {
    // Nested(3) gives [[[]]], so the text is twice depth characters long. The depth must not be
    // negative, because the cast would turn it into a huge length.
    return std::string(static_cast<size_t>(depth), '[') +
           std::string(static_cast<size_t>(depth), ']');
}

// A scene whose one root has a child, which has a child, ... `depth` objects in all.
std::string DeepChildren(int depth) {
    // Each object adds two levels, its own braces and its children array, on top of two for the
    // scene itself. DeepChildren(50000) is therefore 100002 levels deep, far past the 128 that the
    // loader accepts.
    std::string text = R"({ "objects": [ )";
    // Opens every object before closing one, in a loop rather than by recursion, so a great depth
    // costs no stack here. The innermost object ends up with an empty children array.
    for (int i = 0; i < depth; ++i)
        text += R"({ "name": "c", "children": [ )";
    for (int i = 0; i < depth; ++i)
        text += "] }";
    return text + " ] }";
}

// One mistake and the message it must give. The expected text is matched as a substring, so a row
// may leave out the parts of a message that are not its concern, such as the temporary path.
struct ErrorCase {
    // Also becomes the test's name, with everything but letters and digits turned into
    // underscores, so two rows must still differ after that change.
    const char* what;
    std::string scene;                             // scenes/s.json
    std::map<std::string, std::string> templates;  // templates/<name>.json
    std::string expected;
};

// Needs no set-up of its own: the test body makes a new folder, library and world for each row.
class ContentErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ContentErrors, AreReportedOnceNamingFileObjectAndField) {
    const ErrorCase& c = GetParam();
    TempContent dir;
    // The files are written before the library is made, so it finds them whether it reads the
    // folder early or late.
    dir.Write("scenes/s.json", c.scene);
    for (const auto& [name, text] : c.templates)
        dir.Write("templates/" + name + ".json", text);

    tv::ContentLibrary content(dir.root());
    tv::World world;
    std::vector<tv::Object*> roots;
    std::string error;
    EXPECT_FALSE(content.BuildScene(world, "s", roots, error));
    EXPECT_THAT(error, HasSubstr(c.expected));
    // A failed build must leave nothing half made, neither in the list of roots nor in the world,
    // even if just one field of an otherwise good object is wrong.
    EXPECT_TRUE(roots.empty());
    EXPECT_EQ(world.ObjectCount(), 0u);
    // Once: a second load reports the same, from the cache, and still builds nothing.
    std::string again;
    // The second message goes into a string of its own. If error were passed again, the comparison
    // would hold even when the second call wrote nothing.
    EXPECT_FALSE(content.BuildScene(world, "s", roots, again));
    EXPECT_EQ(again, error);
}

// Messages run from file to object path to field, with list positions in brackets, as in
// Probe.waves[1].delay. A mistake inside a template names the template's file, not the scene's. In
// the first row the third line is two spaces and then { "name": }, which puts the stray brace at
// column 13. Enum number 3 is refused although it lies between described values, since Mood has
// only 0, 5 and 7. The row with "B (1)" uses the delimiter j because its text contains )" and
// would otherwise end the raw string early.
const ErrorCase kErrorCases[] = {
    {"bad json",
     "{ \"objects\": [\n  { \"name\": \"Hero\" },\n  { \"name\": } ] }",
     {},
     "s.json: parse error at line 3, column 13: syntax error while parsing value"},
    {"unknown key on an object",
     R"({ "objects": [ { "name": "Hero", "positon": [1, 2, 3] } ] })",
     {},
     "s.json: Hero: unknown key \"positon\""},
    {"object without a name",
     R"({ "objects": [ { "tag": "Player" } ] })",
     {},
     "s.json: (unnamed): an object needs a \"name\" string"},
    {"wrong type",
     HeroScene(R"("count": "x")"),
     {},
     "s.json: Hero: Probe.count: expected an integer, got \"x\""},
    {"wrong type of a number",
     HeroScene(R"("speed": "x")"),
     {},
     "s.json: Hero: Probe.speed: expected a number, got \"x\""},
    {"wrong type deep in a list",
     HeroScene(R"("waves": [ {}, { "delay": true } ])"),
     {},
     "s.json: Hero: Probe.waves[1].delay: expected a number, got true"},
    {"wrong vector",
     HeroScene(R"("offset": [1, 2])"),
     {},
     "s.json: Hero: Probe.offset: expected [x, y, z], got [1,2]"},
    {"wrong colour",
     HeroScene(R"("tint": "#GG0000")"),
     {},
     "s.json: Hero: Probe.tint: expected a colour"},
    {"wrong transform",
     R"({ "objects": [ { "name": "Hero", "rotation": 90 } ] })",
     {},
     "s.json: Hero: rotation: expected Euler angles [x, y, z] in degrees, got 90"},
    {"unknown component type",
     R"({ "objects": [ { "name": "Hero", "components": [ { "type": "Probee" } ] } ] })",
     {},
     "s.json: Hero: components[0]: unknown component type \"Probee\""},
    {"abstract component type",
     R"({ "objects": [ { "name": "Hero", "components": [ { "type": "Widget" } ] } ] })",
     {},
     "s.json: Hero: Widget: abstract component type"},
    {"unknown field", HeroScene(R"("cont": 3)"), {}, "s.json: Hero: Probe.cont: unknown field"},
    {"unknown field in a struct",
     HeroScene(R"("waves": [ { "cuont": 3 } ])"),
     {},
     "s.json: Hero: Probe.waves[0].cuont: unknown field"},
    {"unknown enum value by name",
     HeroScene(R"("mood": "Happy")"),
     {},
     "s.json: Hero: Probe.mood: unknown enum value \"Happy\" (one of Calm, Angry, Sleepy)"},
    {"unknown enum value by number",
     HeroScene(R"("mood": 3)"),
     {},
     "s.json: Hero: Probe.mood: unknown enum value 3"},
    {"dangling reference",
     HeroScene(R"("target": "#Hero/Bdy")"),
     {},
     "s.json: Hero: Probe.target: dangling reference \"#Hero/Bdy\": Hero has no object \"Bdy\""},
    {"dangling root",
     HeroScene(R"("target": "#Villain")"),
     {},
     "dangling reference \"#Villain\": the scene has no root object \"Villain\""},
    {"not a reference",
     HeroScene(R"("target": "Hero")"),
     {},
     "s.json: Hero: Probe.target: expected a reference \"#path\", got \"Hero\""},
    {"object reference with a type",
     HeroScene(R"("target": "#Hero:Probe")"),
     {},
     "Probe.target: object reference takes a path without a component type"},
    {"missing component",
     HeroScene(R"("peer": "#Hero/Body:Label")"),
     {},
     "Probe.peer: dangling reference \"#Hero/Body:Label\": Hero/Body has no Label"},
    {"component of the wrong type",
     HeroScene(R"("peer": "#Hero/Body:Receiver")"),
     {},
     "Probe.peer: reference \"#Hero/Body:Receiver\" is to a component of the wrong type"},
    {"no component that fits",
     HeroScene(R"("peer": "#Hero/Body")"),
     {},
     "Probe.peer: dangling reference \"#Hero/Body\": Hero/Body has no component this field takes"},
    {"unknown type in a reference",
     HeroScene(R"("peer": "#Hero/Body:Nothing")"),
     {},
     "Probe.peer: unknown component type \"Nothing\" in reference"},
    {"unknown method",
     HeroScene(R"("onHit": { "target": "#Hero/Body:Receiver", "method": "Pong" })"),
     {},
     "Probe.onHit: unknown method \"Pong\": Receiver has no such method"},
    {"unknown method on any component",
     HeroScene(R"("onHit": { "target": "#Hero/Body", "method": "Pong" })"),
     {},
     "Probe.onHit: unknown method \"Pong\": no component of Hero/Body has it"},
    {"argument of the wrong kind",
     HeroScene(
         R"("onClick": [ { "target": "#Hero/Body:Receiver", "method": "Add", "arg": "x" } ])"),
     {},
     "Probe.onClick[0]: wrong argument: Add takes an int argument, got \"x\""},
    {"argument where none is taken",
     HeroScene(R"("onHit": { "target": "#Hero/Body:Receiver", "method": "Ping", "arg": 3 })"),
     {},
     "Probe.onHit: wrong argument: Ping takes no argument, got 3"},
    {"missing argument",
     HeroScene(R"("onHit": { "target": "#Hero/Body:Receiver", "method": "Say" })"),
     {},
     "Probe.onHit: wrong argument: Say takes a string argument"},
    {"float for an int argument",
     HeroScene(R"("onHit": { "target": "#Hero/Body:Receiver", "method": "Add", "arg": 1.5 })"),
     {},
     "Probe.onHit: wrong argument: Add takes an int argument, got 1.5"},
    {"unknown key in a binding",
     HeroScene(R"("onHit": { "target": "#Hero/Body:Receiver", "method": "Ping", "args": 1 })"),
     {},
     "Probe.onHit: unknown key \"args\" in a method binding"},
    {"unknown template",
     R"({ "objects": [ { "template": "ghost" } ] })",
     {},
     "s.json: ghost: unknown template \"ghost\" (no "},
    {"unknown template in a template ref",
     HeroScene(R"("spawn": "template:ghost")"),
     {},
     "s.json: Hero: Probe.spawn: unknown template \"ghost\""},
    {"bad template name",
     R"({ "objects": [ { "template": "../scenes/s" } ] })",
     {},
     "bad template name \"../scenes/s\": it contains '/'"},
    {"template error shows at scene load",
     R"j({ "objects": [ { "template": "bad", "name": "B (1)" } ] })j",
     {{"bad",
       R"({ "name": "Bad", "children": [ { "name": "Arm", "components": [ { "type": "Probe", "count": 1.5 } ] } ] })"}},
     "templates/bad.json: Bad/Arm: Probe.count: expected an integer, got 1.5"},
    {"template cycle",
     R"({ "objects": [ { "template": "a" } ] })",
     {{"a", R"({ "name": "A", "children": [ { "template": "b" } ] })"},
      {"b", R"({ "name": "B", "children": [ { "template": "a" } ] })"}},
     "templates/b.json: B/a: template cycle: a -> b -> a"},
    {"template that names a broken one",
     R"({ "objects": [ { "template": "spawner" } ] })",
     {{"spawner",
       R"({ "name": "Spawner", "components": [ { "type": "Probe", "spawn": "template:broken" } ] })"},
      {"broken", R"({ "name": "Broken", "components": [ { "type": "Nothing" } ] })"}},
     "templates/broken.json: Broken: components[0]: unknown component type \"Nothing\""},
    {"reference in an override resolves in the scene",
     R"({ "objects": [ { "template": "t", "components": [ { "type": "Probe", "target": "#Inside" } ] } ] })",
     {{"t",
       R"({ "name": "T", "components": [ { "type": "Probe" } ], "children": [ { "name": "Inside" } ] })"}},
     "s.json: T: Probe.target: dangling reference \"#Inside\": the scene has no root object"},
    {"scene file without objects", R"({ "object": [] })", {}, "s.json: unknown key \"object\""},
    {"children nested past the limit",
     DeepChildren(50000),
     {},
     "s.json: arrays and objects nested deeper than 128 levels"},
    {"a template nested past the limit",
     R"({ "objects": [ { "template": "deep" } ] })",
     {{"deep", R"({ "name": "Deep", "components": [ { "type": "Probe", "numbers": )" +
                   Nested(50000) + " } ] }"}},
     "templates/deep.json: arrays and objects nested deeper than 128 levels"},
    {"content file named by an absolute path",
     HeroScene(R"("file": "/etc/passwd")"),
     {},
     "s.json: Hero: Probe.file: bad content file \"/etc/passwd\": it is absolute"},
    {"content file outside the folder",
     HeroScene(R"("file": "../../../etc/passwd")"),
     {},
     "Probe.file: bad content file \"../../../etc/passwd\": it contains \".\" or \"..\""},
    {"content file that is a device", HeroScene(R"("file": "/dev/zero")"), {}, "it is absolute"},
    {"content file with a backslash",
     HeroScene(R"("file": "animations\\..\\x.json")"),
     {},
     "it contains '\\'"},
    {"content file that is not there",
     HeroScene(R"("file": "animations/nope.json")"),
     {},
     "s.json: Hero: Probe.file: no file "},
};

// Runs the test once for each row. The function at the end supplies the suffix of each test name,
// in place of the default index.
INSTANTIATE_TEST_SUITE_P(Kinds, ContentErrors, ::testing::ValuesIn(kErrorCases),
                         [](const auto& testCase) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "bad json" becomes bad_json.
                             std::string name = testCase.param.what;
                             // The cast to unsigned char matters because isalnum is undefined for
                             // negative values other than EOF, which a plain char can hold.
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST(ContentSceneNames, OutsideInputCannotLeaveTheFolder) {
    TempContent dir;
    // A valid scene one level above the scenes folder. If "../secret" were joined to the path
    // unchecked, it would load this file and the build would succeed, so the test would fail on
    // it.
    dir.Write("secret.json", R"({ "objects": [ { "name": "Secret" } ] })");
    // This path leads back to the content folder itself. The dots in the root are not what the
    // messages below are about; they concern the scene name.
    tv::ContentLibrary content(dir.root() / "scenes" / "..");
    // The first five names are refused for how they are spelled, while "Nowhere" is well formed
    // and fails because there is no such scene. In "bad\x01name" the escape stops at the n, which
    // is not a hex digit, so the name holds one byte of value 1; the message must show it as the
    // four visible characters \x01.
    const std::pair<std::string, std::string> cases[] = {
        {"../secret", "it contains '/'"},
        {"..\\secret", "it contains '\\'"},
        {"..", "it contains \"..\""},
        {std::string("bad\x01name"),
         "bad scene name \"bad\\x01name\": it contains a control character"},
        {"", "it is empty"},
        {"Nowhere", "unknown scene \"Nowhere\""},
    };
    for (const auto& [name, expected] : cases) {
        // A new world for each name, so an object left by one case cannot upset the count of the
        // next. The library is shared by all of them.
        tv::World world;
        std::vector<tv::Object*> roots;
        std::string error;
        EXPECT_FALSE(content.BuildScene(world, name, roots, error)) << name;
        EXPECT_THAT(error, HasSubstr(expected)) << name;
        EXPECT_EQ(world.ObjectCount(), 0u);
    }
}

// Tests both limits from both sides: exactly at the limit loads, one level or one byte more is
// refused.
TEST(ContentFileLimits, DepthAndSizeUpToTheLimitLoadAndPastItAreRefused) {
    TempContent dir;
    const size_t limit = tv::ContentFile::kMaxBytes;
    // The deepest text that loads. With the 128 levels named in the messages it is 256 characters
    // long, and the size cases build on it.
    const std::string atLimit = Nested(tv::ContentFile::kMaxDepth);
    // JSON allows spaces after the value, so padding changes the size and nothing else. With a
    // limit of 16 MiB, or 16777216 bytes, 16776960 spaces follow the 256 brackets to reach it
    // exactly, and one more goes past it.
    struct Case {
        std::string text;
        std::string error;  // empty: it loads
    } cases[] = {
        {atLimit, ""},
        {Nested(tv::ContentFile::kMaxDepth + 1), "f.json: arrays and objects nested deeper"},
        {atLimit + std::string(limit - atLimit.size(), ' '), ""},
        {atLimit + std::string(limit - atLimit.size() + 1, ' '),
         "f.json: larger than 16 MiB, the most a content file may hold"},
    };
    // Every case overwrites the same f.json, so a new ContentFile is made after each write.
    for (const Case& c : cases) {
        dir.Write("f.json", c.text);
        const tv::ContentFile file(dir.root() / "f.json", "f.json");
        // This line decides the cases that should load: their expected text is empty, and the
        // substring check below accepts any message for an empty string.
        EXPECT_EQ(file.ok(), c.error.empty()) << file.error();
        EXPECT_THAT(file.error(), HasSubstr(c.error));
    }
}

// Five problems come from four of the five files: two from a.json, and one each from b.json,
// broken.json and unused.json. The file c.json is good and adds none.
TEST(ContentCheckAll, CollectsEveryProblemOnce) {
    TempContent dir;
    dir.Write("scenes/a.json", HeroScene(R"("count": "x", "mood": "Happy")"));
    dir.Write("scenes/b.json",
              R"({ "objects": [ { "template": "broken" }, { "name": "Fine" } ] })");
    dir.Write("scenes/c.json", R"({ "objects": [ { "name": "Fine" } ] })");
    dir.Write("templates/broken.json", R"({ "name": "Broken", "tags": "x" })");
    // No scene refers to this template, so its mistake is found only if the check goes through the
    // templates themselves and not just through what the scenes use.
    dir.Write("templates/unused.json", "{ \"name\": \"Unused\", ]");
    tv::ContentLibrary content(dir.root());
    std::vector<std::string> problems;
    // The returned count equals the size of the list, which started out empty.
    EXPECT_EQ(content.CheckAll(problems), 5u);
    // Stops the test on a wrong size, because the lines below would index past the end of a
    // shorter list.
    ASSERT_EQ(problems.size(), 5u);
    // Templates come before scenes, and each group is in name order. Both mistakes in the hero of
    // a.json are listed, so checking goes on after the first one.
    EXPECT_THAT(problems[0], HasSubstr("broken.json: Broken: unknown key \"tags\""));
    EXPECT_THAT(problems[1], HasSubstr("unused.json: parse error at line 1"));
    EXPECT_THAT(problems[2], HasSubstr("a.json: Hero: Probe.count: expected an integer"));
    EXPECT_THAT(problems[3], HasSubstr("a.json: Hero: Probe.mood: unknown enum value"));
    // The scene says only that its template has errors. The details stay with the template's own
    // entry, so one mistake is not described twice.
    EXPECT_THAT(problems[4], HasSubstr("b.json: broken: template \"broken\" has errors"));
    // Each problem must fit on one line, so that a list of them can be printed one to a line.
    for (const std::string& p : problems)
        EXPECT_THAT(p, Not(HasSubstr("\n")));
}

// A template with a mistake in it, a missing one and a badly formed name each give null, with a
// message that tells them apart. The same string is passed to all three calls, and each must leave
// its own message in it.
TEST(ContentTemplates, FindTemplateReportsItsProblems) {
    TempContent dir;
    dir.Write("templates/t.json",
              R"({ "name": "T", "components": [ { "type": "Probe", "count": [] } ] })");
    tv::ContentLibrary content(dir.root());
    std::string error;
    EXPECT_EQ(content.FindTemplate("t", error), nullptr);
    EXPECT_THAT(error, HasSubstr("t.json: T: Probe.count: expected an integer, got []"));
    EXPECT_EQ(content.FindTemplate("nope", error), nullptr);
    EXPECT_THAT(error, HasSubstr("unknown template \"nope\""));
    EXPECT_EQ(content.FindTemplate("a/b", error), nullptr);
    EXPECT_THAT(error, HasSubstr("bad template name"));
}

}  // namespace
