// Every cut-scene of the game, played from its start: it hands over to the scene that follows
// it in the game's order, tells its story in speech boxes a player has time to read, keeps the
// one who speaks on screen, and writes nothing a content problem would.
#include <gmock/gmock.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/services/TextLocalization.h"
#include "tests/game/cutscenes/CutsceneFixture.h"

namespace cutscenetest {
namespace {

using ::testing::IsEmpty;

struct Cut {
    const char* scene;
    const char* next;
    const char* mark;  // a trace line that shows the scene did what it is for
};

const Cut kCuts[] = {
    {"02.Cinematic_Start 1", "11.Stage1", "sound SwordSwing"},
    {"02.Cinematic_Start 2", "11.Stage4", "sound SwordSwing"},
    {"02.Cinematic_Start 3", "02.Cinematic_Start 4", "play ZombieGroan"},
    {"02.Cinematic_Start 4", "11.Stage9", "sound TorvaneSP3"},
    {"11.StageEnding", "01.Credit", "anim Torvane/Model Ending"},
};

// The hero goes by one name in each language, the one the stage's interface shows.
void ExpectTheHerosNameOfEachLanguage(const game::TextLocalization& line) {
    const bool named = line.TextUS.find("Torvane") != std::string::npos;
    const struct {
        const std::string& text;
        const char* name;
    } languages[] = {{line.TextKR, "토르반"}, {line.TextJP, "トルヴァン"}, {line.TextCN, "托尔万"}};
    for (const auto& l : languages) {
        EXPECT_EQ(l.text.find("Torvane"), std::string::npos) << l.text;
        if (named) {
            EXPECT_NE(l.text.find(l.name), std::string::npos) << line.TextUS << " / " << l.text;
        }
    }
}

constexpr double kLongest = 40;       // of game time, the change of scene included
constexpr double kShortest = 12;      // a story, not a flash
constexpr double kReadSeconds = 2.5;  // the least a speech box stays up

// A speech box: a child of the screen canvas with a localised line somewhere under it. The
// scene hand-over destroys it: the reference reads empty from then on, and messages use the
// path kept from before.
struct Box {
    tv::Ref<tv::Object> object;
    std::string path;
    bool speaker;  // spoken by someone named (not narration)
    double shown = 0;
};

std::vector<Box> SpeechBoxes(tv::World& world) {
    std::vector<Box> out;
    tv::Object* canvas = world.Find("Canvas", true);
    if (!canvas) return out;
    for (tv::Transform* child : canvas->transform().children()) {
        tv::Object& o = child->gameObject();
        if (!o.GetComponentInChildren<game::TextLocalization>(true)) continue;
        bool speaker = false;
        for (tv::Transform* part : child->children())
            speaker = speaker || part->gameObject().name() == "Speaker";
        out.push_back({&o, o.Path(), speaker});
    }
    return out;
}

class Cutscene : public CutsceneFixture, public ::testing::WithParamInterface<Cut> {};

TEST_P(Cutscene, PlaysItsStoryAndHandsOverToTheNextScene) {
    const Cut& cut = GetParam();
    Start(cut.scene);
    std::vector<Box> boxes = SpeechBoxes(world);
    ASSERT_GE(boxes.size(), 3u) << "a few lines tell the story";
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.path);
        EXPECT_FALSE(b.object->activeSelf()) << "shown only when the timeline says";
        std::vector<game::TextLocalization*> texts;
        b.object->GetComponentsInChildren(texts, true);
        for (const game::TextLocalization* line : texts) {
            for (const std::string* text :
                 {&line->TextUS, &line->TextKR, &line->TextJP, &line->TextCN})
                EXPECT_FALSE(text->empty()) << "every line in all four languages";
            ExpectTheHerosNameOfEachLanguage(*line);
        }
    }
    const tv::Ref<tv::Object> hero = world.Find("Torvane", true);
    ASSERT_TRUE(hero);

    std::vector<std::string> overlaps, offScreen;
    const std::string next = std::string("scene ") + cut.next;
    const bool handedOver = RunUntil(
        [&] {
            // The frame of the hand-over has freed the cut-scene's objects.
            if (!Trace(next).empty()) return true;
            int shown = 0;
            for (Box& b : boxes) {
                if (!b.object || !b.object->activeInHierarchy()) continue;
                ++shown;
                b.shown += 1.0 / 60.0;
                const tv::Camera* camera = tv::Camera::Main(world);
                if (!b.speaker || !camera || !hero) continue;
                const tv::Vec3 head =
                    camera->WorldToScreenPoint(hero->transform().position() + tv::Vec3{0, 1.6f, 0});
                const tv::Vec2 screen = camera->screenSize();
                if (head.z <= 0 || head.x < 0 || head.x > screen.x || head.y < 0 ||
                    head.y > screen.y)
                    offScreen.push_back(b.path + " at " + std::to_string(FrameTime()));
            }
            if (shown > 1) overlaps.push_back(std::to_string(FrameTime()));
            return false;
        },
        kLongest);
    ASSERT_TRUE(handedOver) << cut.scene << " never led to " << cut.next;
    EXPECT_GE(Trace(next).front().time, kShortest);

    for (const Box& b : boxes)
        EXPECT_GE(b.shown, kReadSeconds) << b.path << " is up too briefly to read";
    EXPECT_THAT(overlaps, IsEmpty()) << "two speech boxes at once";
    EXPECT_THAT(offScreen, IsEmpty()) << "the hero speaks from off the screen";
    EXPECT_FALSE(Trace(cut.mark).empty()) << cut.mark;
    EXPECT_THAT(Problems(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(InTheGamesOrder, Cutscene, ::testing::ValuesIn(kCuts),
                         [](const ::testing::TestParamInfo<Cut>& param) {
                             std::string name;
                             for (const char* c = param.param.scene; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
}  // namespace cutscenetest
