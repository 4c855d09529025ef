// The ten stage scenes as the game needs them: their place in the game's order, their steps and
// waves, their intros and the play interface the keys and a finger press.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/MethodBinding.h"
#include "engine/timeline/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/ZombieType.h"
#include "game/cinematics/CinematicManager.h"
#include "game/cinematics/ScenarioManager.h"
#include "game/services/TextLocalization.h"
#include "game/stage/ButtonSP.h"
#include "game/stage/CameraFollow.h"
#include "game/stage/SpawnPosition.h"
#include "tests/game/stages/StagesFixture.h"
#include "tests/support/ByRowName.h"

namespace stages {
namespace {

using game::CharacterControl;
using game::ScenarioType;
using game::SpawnPosition;
using game::ZombieType;

// How a spawner brings its zombies in.
enum class Entrance { Create, Drop, Wake, Underground };

// Words rather than enumerators go into the set of entrances, so a failed comparison lists
// readable names. The return after the switch covers a value outside the four enumerators.
const char* EntranceName(Entrance e) {
    switch (e) {
        case Entrance::Create:
            return "create";
        case Entrance::Drop:
            return "drop";
        case Entrance::Wake:
            return "wake";
        case Entrance::Underground:
            return "underground";
    }
    return "?";
}

// The handler names in the order they are bound. A binding that lacks its method or its target
// still takes a place in the list, as "(unbound)", so a half-made binding fails the comparison
// instead of shortening the list.
std::vector<std::string> Methods(const tv::Button& button) {
    std::vector<std::string> out;
    for (const tv::MethodBinding& b : button.onClick)
        out.push_back(b.method && b.target ? b.method->name : "(unbound)");
    return out;
}

// Each test gets a world of its own with the row's stage built and no frame run, so the checks see
// the scene as it is loaded, before play moves or switches anything.
class StageContent : public StagesFixture, public ::testing::TestWithParam<StageRow> {
protected:
    // A scene that does not load is a fatal failure here, and GoogleTest then skips the test body,
    // so the tests can use Stage() without checking for it.
    void SetUp() override { Open(GetParam().stage); }

    // The zombie a creating spawner's template makes, made once to look at it.
    const CharacterControl* Made(const tv::TemplateRef& model) {
        tv::Object* zombie = world.Instantiate(model);
        made.push_back(zombie);
        return zombie ? zombie->GetComponent<CharacterControl>() : nullptr;
    }
    void TearDown() override {
        for (tv::Object* o : made)
            if (o) world.DestroyNow(o);
    }

    std::vector<tv::Object*> made;
};

TEST_P(StageContent, IsItsStageInTheGamesOrder) {
    const StageRow& row = GetParam();
    EXPECT_EQ(Stage().Stage, row.stage);
    // Both flags are compared with a condition rather than just expected true, so a flag set on
    // the wrong stage fails too: stage 9 must leave this one unset.
    EXPECT_EQ(Stage().IsLastStage, row.stage == 10);
    EXPECT_EQ(Stage().IsGameStart, row.intro == Intro::None);
    EXPECT_TRUE(Stage().IsSetFogColor);
    const game::CinematicManager* end = game::CinematicManager::Instance.Get();
    ASSERT_NE(end, nullptr);
    // The next scene is not simply the next number: stage 3 leads to "02.Cinematic_Start 2" and
    // stage 10 to "11.StageEnding", so the name comes from the row.
    EXPECT_EQ(end->SceneName, row.next);
    EXPECT_TRUE(end->IsStageClear) << "a stage ends through the store popup and the clear";
    EXPECT_TRUE(end->StageClear && end->PopupFullVersion);
}

// Step s lies between markers s and s + 1, which is why five steps need six markers. The spawners
// are then held against the right-hand marker of their own step.
TEST_P(StageContent, FiveStepsBetweenSixMarkersEachWithZombiesComingFromTheRight) {
    const std::vector<tv::Ref<tv::Object>>& markers = Stage().StepArea;
    ASSERT_EQ(markers.size(), 6u);
    std::vector<float> x;
    for (const tv::Ref<tv::Object>& m : markers) {
        // Fatal, because the next line reads the position through the reference.
        ASSERT_TRUE(m);
        x.push_back(m->transform().position().x);
    }
    // Besides keeping the steps of like width, a gap above 8 proves that the markers rise in x, so
    // "right edge" means the same for every step below. Gaps of exactly 8 or 14 fail.
    for (size_t i = 1; i < x.size(); ++i) {
        EXPECT_GT(x[i] - x[i - 1], 8.f) << "marker " << i;
        EXPECT_LT(x[i] - x[i - 1], 14.f) << "marker " << i;
    }
    const float heroX = Hero().transform().position().x;
    // Filled by operator[], so a step that no spawner names reads as 0 in the last loop and fails
    // there.
    std::map<int, int> zombiesOfStep;
    for (const SpawnPosition* spawner : All<SpawnPosition>()) {
        SCOPED_TRACE(spawner->gameObject().name());
        // The range is fatal because Step indexes the markers further down: step 4 reads x[5], the
        // last of the six, and a step of 5 would read past the end.
        ASSERT_GE(spawner->Step, 0);
        ASSERT_LE(spawner->Step, 4);
        EXPECT_GE(spawner->EnemyCount, 1);
        EXPECT_FALSE(spawner->EnemyModel.empty());
        // Sleeping and buried zombies are listed one by one, so the count must match the list. A
        // creating spawner may bring more zombies than it has templates and is not held to this.
        if (spawner->IsWake || spawner->IsUnderground) {
            EXPECT_EQ(spawner->EnemyCount, static_cast<int>(spawner->EnemyModel.size()))
                << "a step whose count differs from its sleepers never clears";
        }
        const tv::Vec3 at = spawner->transform().position();
        // A spawner exactly on either edge of the area passes.
        EXPECT_GE(at.z, Stage().AreaStartZ());
        EXPECT_LE(at.z, Stage().AreaEndZ());
        // Past the step's own right edge: a hero who faces on meets every zombie.
        EXPECT_GT(at.x, x[static_cast<size_t>(spawner->Step) + 1]);
        // Checked apart from the markers, since nothing above ties the hero's starting place to
        // them.
        EXPECT_GT(at.x, heroX);
        zombiesOfStep[spawner->Step] += spawner->EnemyCount;
    }
    for (int step = 0; step < 5; ++step)
        EXPECT_GT(zombiesOfStep[step], 0) << "step " << step << " has no zombies";
}

TEST_P(StageContent, TheIntroHandsOverOnceAndTheInterfaceAndCameraComeOn) {
    const StageRow& row = GetParam();
    const std::vector<game::ScenarioManager*> scenarios = All<game::ScenarioManager>();
    // A stage without an intro must not hold a scenario at all, and the rest of the test has
    // nothing to look at.
    if (row.intro == Intro::None) {
        EXPECT_THAT(scenarios, ::testing::IsEmpty());
        return;
    }
    ASSERT_EQ(scenarios.size(), 1u);
    const game::ScenarioManager& intro = *scenarios[0];
    // Pointers into intro.Data, good for as long as that list is left unchanged, as it is
    // throughout this test.
    std::vector<const game::ScenarioData*> ends;
    std::set<ScenarioType> kinds;
    for (const game::ScenarioData& entry : intro.Data) {
        kinds.insert(entry.Type);
        if (entry.Type == ScenarioType::End) ends.push_back(&entry);
    }
    EXPECT_TRUE(kinds.count(ScenarioType::Move) && kinds.count(ScenarioType::Text) &&
                kinds.count(ScenarioType::Action))
        << "an intro walks, speaks and strikes";
    EXPECT_TRUE(intro.TextBox && intro.StageBox && intro.StageBoxText);

    // What the intro's own timeline does, by its actions.
    std::vector<std::string> calls;
    // Only the objects that a timeline switches on are kept; an action that switches one off says
    // nothing about who shows the interface.
    std::vector<const tv::Object*> shown;
    for (const tv::Timeline* timeline : All<tv::Timeline>())
        for (const tv::TimelineAction& a : timeline->actions) {
            // A call with no method is passed over, since its name is read through the pointer.
            if (a.kind == tv::TimelineActionKind::Call && a.call.method)
                calls.push_back(a.call.method->name);
            if (a.kind == tv::TimelineActionKind::Activate && a.active)
                shown.push_back(a.object.Get());
        }
    const tv::Object* gameUI = Stage().GameUI.Get();
    // The two kinds of intro hand over by different routes, and each must use its own alone:
    // either one end entry and no Stage1End call, or a Stage1End call and no end entry.
    if (row.intro == Intro::EndEntry) {
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0]->Model.Get(), Stage().Torvane.Get()) << "the playable hero plays it";
        EXPECT_THAT(calls, ::testing::Not(::testing::Contains("Stage1End")));
        // Contains is enough, because the timeline may switch on other objects as well.
        EXPECT_THAT(shown, ::testing::Contains(gameUI)) << "the end entry does not show it";
        EXPECT_TRUE(Stage().CameraMain->enabled()) << "the end entry does not enable it";
    } else {
        EXPECT_THAT(ends, ::testing::IsEmpty()) << "the waves would start twice";
        EXPECT_THAT(calls, ::testing::Contains("Stage1End"));
        ASSERT_TRUE(Stage().TorvaneCinematic);
        // Before the first frame the cut-scene hero stands in the scene and the playable one is
        // off, so the two are not both on screen. activeSelf reads the object's own switch,
        // whatever its parents are set to.
        EXPECT_TRUE(Stage().TorvaneCinematic->activeSelf());
        EXPECT_FALSE(Stage().Torvane->activeSelf());
    }
}

TEST_P(StageContent, EveryButtonIsThereAndBound) {
    struct Wanted {
        const char* name;
        std::vector<std::string> methods;
    };
    // The methods are compared as whole lists, so an extra handler, a missing one or a changed
    // order fails. The three special buttons need two: the blow first, then the restart of the
    // recharge.
    const std::vector<Wanted> wanted = {
        {"ButtonSword", {"ClickSword"}},
        {"ButtonSpecial1", {"ClickSpecial1", "ResetTime"}},
        {"ButtonSpecial2", {"ClickSpecial2", "ResetTime"}},
        {"ButtonSpecial3", {"ClickSpecial3", "ResetTime"}},
        {"ButtonKick", {"ClickKick"}},
        {"ButtonDash", {"ClickDash"}},
        {"ButtonMenu", {"ClickMenu"}},
        {"ButtonResume", {"ClickResume"}},
        {"ButtonPauseMenu", {"ClickMenu"}},
        {"ButtonFullYes", {"ClickYes"}},
        {"ButtonFullNo", {"ClickNo"}},
    };
    for (const Wanted& w : wanted) {
        SCOPED_TRACE(w.name);
        // Finds inactive objects too, so a button inside a hidden popup counts as there.
        const tv::Object* o = Object(w.name);
        ASSERT_NE(o, nullptr);
        const auto* button = o->GetComponent<tv::Button>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(Methods(*button), w.methods);
        // Only buttons that carry a recharge enter this block; the others are done once their
        // handlers match.
        if (const auto* recharge = o->GetComponent<game::ButtonSP>()) {
            EXPECT_GT(recharge->TimeCharge, 0);
            EXPECT_EQ(recharge->GetButton.Get(), button);
            // Fatal, as the fill method is read through the image.
            ASSERT_TRUE(recharge->ChargeImage);
            EXPECT_EQ(recharge->ChargeImage->fillMethod, tv::FillMethod::Radial360);
            // The second handler restarts this button's own recharge, not another's.
            EXPECT_EQ(button->onClick.back().target.Get(), recharge);
        }
    }
    const tv::Image* bar = Hero().EnegyBar.Get();
    ASSERT_NE(bar, nullptr) << "the hero's energy bar";
    EXPECT_EQ(bar->fillMethod, tv::FillMethod::Horizontal);
    EXPECT_TRUE(Stage().Arrow && Stage().GameOver && Stage().PopupPause);
}

TEST_P(StageContent, EveryWordOnTheInterfaceIsInTheFourLanguages) {
    // Set by the game, or the same in every language.
    const std::set<std::string> asShown = {"Score", "Text", "Title", "Number"};
    const tv::Object* canvas = Object("Stage/Canvas");
    ASSERT_NE(canvas, nullptr);
    std::vector<tv::Text*> texts;
    // The flag takes in inactive children, so the words of hidden popups are checked as well.
    canvas->GetComponentsInChildren(texts, true);
    for (const tv::Text* text : texts) {
        const tv::Object& o = text->gameObject();
        // Left out by the object's own name, or by its parent's name for the label on the menu
        // button.
        if (asShown.count(o.name()) || o.transform().parent()->gameObject().name() == "ButtonMenu")
            continue;
        SCOPED_TRACE(o.name() + " in " + o.transform().parent()->gameObject().name());
        const auto* words = o.GetComponent<game::TextLocalization>();
        ASSERT_NE(words, nullptr);
        // Only asks that a text is present in each language; two languages may share the same
        // words.
        for (const std::string* t :
             {&words->TextUS, &words->TextKR, &words->TextJP, &words->TextCN})
            EXPECT_FALSE(t->empty());
    }
}

// Ten rows and five tests make fifty cases, each named after its stage, as in
// TenStages/StageContent.EveryButtonIsThereAndBound/Stage3.
INSTANTIATE_TEST_SUITE_P(TenStages, StageContent, ::testing::ValuesIn(Stages()),
                         gametest::ByRowName());

// Over the whole game, rather than stage by stage.
class GameContent : public StagesFixture, public ::testing::Test {};

// Gathers what the ten stages use into sets while one world opens them in turn. No single stage
// has to show everything; only the union is compared at the end.
TEST_F(GameContent, EveryZombieKindAndEveryEntranceAppearsAndBothIntrosArePlayed) {
    std::set<ZombieType> kinds;
    std::set<std::string> entrances;
    std::set<Intro> intros;
    for (const StageRow& row : Stages()) {
        SCOPED_TRACE(row.name);
        intros.insert(row.intro);
        Open(row.stage);
        for (const SpawnPosition* spawner : All<SpawnPosition>()) {
            for (const tv::TemplateRef& model : spawner->EnemyModel) {
                // A reference with an object points at a zombie already standing in the scene.
                // Without one it is a template, and a zombie has to be made from it to read its
                // settings.
                tv::Object* zombie = model.object ? model.object.Get() : world.Instantiate(model);
                ASSERT_NE(zombie, nullptr) << spawner->gameObject().name();
                const auto* control = zombie->GetComponent<CharacterControl>();
                ASSERT_NE(control, nullptr);
                kinds.insert(control->zombieType);
                // The wake flag is looked at first, so a spawner with both flags counts as waking.
                // Dropping is a trait of the zombie rather than the spawner, so it is settled
                // below.
                Entrance how = spawner->IsWake          ? Entrance::Wake
                               : spawner->IsUnderground ? Entrance::Underground
                                                        : Entrance::Create;
                if (how == Entrance::Create && control->IsDrop) {
                    // A dropping zombie falls only from a spawner in the air.
                    EXPECT_GT(spawner->transform().position().y, 2.f);
                    how = Entrance::Drop;
                }
                if (how == Entrance::Underground) {
                    EXPECT_TRUE(control->IsUnderGround);
                }
                entrances.insert(EntranceName(how));
                // Only the zombie made here is destroyed; one from the scene belongs to the scene.
                if (!model.object) world.DestroyNow(zombie);
            }
        }
    }
    // Compared as whole sets, so a kind outside this list fails just as a missing one does.
    EXPECT_EQ(kinds,
              (std::set<ZombieType>{ZombieType::Normal, ZombieType::Middle, ZombieType::Solider,
                                    ZombieType::Infected, ZombieType::Police, ZombieType::Tank,
                                    ZombieType::Hulk}));
    EXPECT_EQ(entrances, (std::set<std::string>{"create", "drop", "wake", "underground"}));
    EXPECT_EQ(intros, (std::set<Intro>{Intro::None, Intro::EndEntry, Intro::Timeline}));
}

// The strength of a wave is the energy of the zombies it brings: it grows from stage to stage,
// and each stage's last step is its strongest.
TEST_F(GameContent, TheWavesGrowHarderFromStageToStageAndTowardsEachStagesEnd) {
    std::vector<double> stageTotals;
    for (const StageRow& row : Stages()) {
        SCOPED_TRACE(row.name);
        Open(row.stage);
        // One sum for each step, indexed by Step, which the stage tests above hold to 0 to 4.
        std::vector<double> steps(5, 0);
        for (const SpawnPosition* spawner : All<SpawnPosition>()) {
            double energy = 0;
            for (const tv::TemplateRef& model : spawner->EnemyModel) {
                tv::Object* zombie = model.object ? model.object.Get() : world.Instantiate(model);
                ASSERT_NE(zombie, nullptr);
                energy += zombie->GetComponent<CharacterControl>()->Enegy;
                if (!model.object) world.DestroyNow(zombie);
            }
            // A creating spawner draws each of its zombies from its templates.
            if (!spawner->IsWake && !spawner->IsUnderground)
                energy *= static_cast<double>(spawner->EnemyCount) / spawner->EnemyModel.size();
            steps[static_cast<size_t>(spawner->Step)] += energy;
        }
        // An earlier step may equal the last one but not exceed it: 2, 3, 5, 4, 5 passes and 2, 3,
        // 6, 4, 5 fails.
        EXPECT_EQ(*std::max_element(steps.begin(), steps.end()), steps.back())
            << ::testing::PrintToString(steps);
        double total = 0;
        for (double e : steps)
            total += e;
        // The first stage has nothing to be compared with. From the second on the total must
        // strictly grow, so two equal stages fail.
        if (!stageTotals.empty()) {
            EXPECT_GT(total, stageTotals.back());
        }
        stageTotals.push_back(total);
    }
}

}  // namespace
}  // namespace stages
