/*
 * Loads the fixture content and checks that what stands in the files arrives in live objects:
 * field values, order, references, template overrides and method bindings. Most tests start from
 * Stage, which ties a ContentLibrary to a World and loads one scene, then look objects up by path.
 * Later tests switch scenes, let a load fail, build templates at run time through Instantiate, and
 * list the folder without a world.
 */
#include "engine/content/ContentLibrary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/engine/content/TestComponents.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using tvtest::Label;
using tvtest::Mood;
using tvtest::Probe;
using tvtest::Receiver;

constexpr double kDt = 1.0 / 60.0;

// Positions, scales and directions may pass through float transform arithmetic, so they are
// compared within a small tolerance, while plain fields elsewhere are compared exactly.
void ExpectVec(const tv::Vec3& got, const tv::Vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
}

// The fixture content, with the stage loaded.
struct Stage {
    // Declared before the world, so it is destroyed after it: the world is given a pointer to this
    // library and must not outlive it.
    tv::ContentLibrary content{std::string(TORVANE_FIXTURES_DIR) + "/content"};
    tv::World world;
    Stage() {
        // Has to come before the load, which asks this source for the scene by name.
        world.SetSceneSource(&content);
        std::string error;
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(world.LoadSceneNow("11.Stage1", &error)) << error;
    }
    tv::Object& Get(std::string_view path) {
        // The tests also fetch inactive objects this way, such as Hero/Body.Main and
        // Zombies/Zombie (3), so the lookup must not skip them.
        tv::Object* o = world.Find(path, true);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    Probe& ProbeAt(std::string_view path) { return *Get(path).GetComponent<Probe>(); }
};

TEST(ContentScene, EveryValueKindLoadsExactly) {
    Stage s;
    tv::Object& hero = s.Get("Hero");
    EXPECT_EQ(hero.tag(), "Player");
    ExpectVec(hero.transform().localPosition(), {1, 2, 3});
    ExpectVec(hero.transform().localScale(), {2, 2, 2});
    ExpectVec(hero.transform().forward(), {1, 0, 0});

    const Probe& p = *hero.GetComponent<Probe>();
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.count, 7);
    // Values such as 2.0, 0.25 and 1.5 are exact in binary, so plain equality is fair here.
    EXPECT_EQ(p.speed, 2.0f);
    EXPECT_EQ(p.weight, 0.25);
    EXPECT_EQ(p.label, "hero");
    EXPECT_EQ(p.size, tv::Vec2(1.5f, 2.5f));
    EXPECT_EQ(p.offset, tv::Vec3(1, 2, 3));
    // An 8-bit channel of 128 becomes 128 / 255, about 0.502, and not 0.5.
    EXPECT_EQ(p.tint, (tv::Color{1, 128 / 255.0f, 0, 128 / 255.0f}));
    // The dot product of two unit quaternions is 1 when they are equal. The negated quaternion is
    // the same rotation but gives -1, so this also pins the sign.
    EXPECT_NEAR(glm::dot(p.turn, tv::QuatFromEuler({0, 90, 0})), 1.0f, 1e-6f);
    EXPECT_EQ(p.mood, Mood::Angry);
    EXPECT_THAT(p.numbers, ElementsAre(1, 2, 3));
    ASSERT_EQ(p.waves.size(), 2u);
    EXPECT_EQ(p.waves[0].count, 2);
    EXPECT_EQ(p.waves[0].delay, 0.5f);
    EXPECT_EQ(p.waves[0].spawnPoint.Get(), &s.Get("Spawn A"));
    EXPECT_EQ(p.waves[1].count, 3);
    EXPECT_FALSE(p.waves[1].spawnPoint);

    tv::Object& body = s.Get("Hero/Body.Main");
    EXPECT_EQ(body.tag(), "PlayerBody");
    EXPECT_FALSE(body.activeSelf());
    const Probe& bp = *body.GetComponent<Probe>();
    EXPECT_FALSE(bp.enabled());
    EXPECT_EQ(bp.mood, Mood::Sleepy);
    EXPECT_EQ(bp.tint, (tv::Color{0.5f, 0.25f, 1, 1}));

    const Label& label = *s.Get("GameUI").GetComponent<Label>();
    EXPECT_EQ(label.text, "Score");
    EXPECT_EQ(label.alpha, 0.5f);  // a field of the base
    EXPECT_EQ(label.sibling.Get(), &label);
    EXPECT_EQ(s.Get("GameUI").GetComponent<Receiver>()->hits, 4);
}

TEST(ContentScene, FieldsAreSetBeforeAwakeAndFileOrderIsKept) {
    Stage s;
    const Probe& p = s.ProbeAt("Hero");
    EXPECT_EQ(p.countAtAwake, 7);
    // Hero is the first root and Zombies the last, so the target comes later in the file.
    // References must therefore be resolved after the objects exist and before the first Awake
    // runs.
    EXPECT_EQ(p.targetAtAwake, &s.Get("Zombies/Zombie (3)"));

    std::vector<std::string> names;
    // Children are in the same list, so the parent test leaves just the roots, in file order.
    for (const auto& o : s.world.objects())
        if (!o->transform().parent()) names.push_back(o->name());
    EXPECT_THAT(names, ElementsAre("Hero", "GameUI", "Spawn A", "Zombies"));
    const auto& parts = s.Get("GameUI").components();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_NE(dynamic_cast<Receiver*>(parts[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<Label*>(parts[1].get()), nullptr);
}

TEST(ContentScene, ReferencesReachObjectsTransformsComponentsAndTemplates) {
    Stage s;
    const Probe& p = s.ProbeAt("Hero");
    tv::Object& body = s.Get("Hero/Body.Main");
    EXPECT_EQ(p.target.Get(), &s.Get("Zombies/Zombie (3)"));
    EXPECT_EQ(p.anchor.Get(), &body.transform());
    EXPECT_EQ(p.peer.Get(), body.GetComponent<Probe>());
    // A plain path takes the first component that fits the field.
    EXPECT_EQ(p.anyPart.Get(), s.Get("GameUI").GetComponent<Receiver>());
    // A TemplateRef is filled in one of two ways: Hero's holds a template, while the one on
    // Zombies below holds a live object and leaves tmpl null.
    ASSERT_NE(p.spawn.tmpl, nullptr);
    EXPECT_EQ(p.spawn.tmpl->name(), "zombie");

    // Into a template instance, by the paths its children keep.
    const Probe& zs = s.ProbeAt("Zombies");
    EXPECT_EQ(zs.peer.Get(), s.Get("Zombies/Zombie (3)/Body").GetComponent<Probe>());
    EXPECT_EQ(zs.spawn.object.Get(), &s.Get("Zombies/Zombie (3)/Model"));
    EXPECT_EQ(zs.spawn.tmpl, nullptr);
}

TEST(ContentScene, TemplateInstanceTakesItsOverrides) {
    Stage s;
    tv::Object& z3 = s.Get("Zombies/Zombie (3)");
    EXPECT_FALSE(z3.activeSelf());
    EXPECT_EQ(z3.tag(), "Enemy");
    ExpectVec(z3.transform().localPosition(), {12, 0, 4});

    std::vector<Probe*> probes;
    z3.GetComponents(probes);
    // One Probe comes from the template and one is added by the instance. The override changes the
    // first in place: its count goes from the template's 40, seen on the plain instance below, to
    // 99, and its label stays.
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[0]->count, 99);
    EXPECT_EQ(probes[0]->label, "zombie");  // kept from the template
    EXPECT_EQ(probes[0]->target.Get(), &s.Get("Spawn A"));
    EXPECT_EQ(probes[1]->label, "second");
    EXPECT_NE(z3.GetComponent<Receiver>(), nullptr);
    // Component order: the template's, then the added ones.
    EXPECT_EQ(z3.components()[2].get(), probes[1]);

    tv::Object& zbody = s.Get("Zombies/Zombie (3)/Body");
    EXPECT_EQ(zbody.tag(), "Changed");
    EXPECT_EQ(zbody.GetComponent<Probe>()->label, "body (3)");
    EXPECT_EQ(z3.transform().childCount(), 3u);
    // An added child goes behind the template's own: Body and Model fill the first two places,
    // Extra gets index 2.
    EXPECT_EQ(z3.transform().GetChild(2)->gameObject().name(), "Extra");

    // The second instance keeps the template's name and values, and its references point
    // at its own parts, not at the first copy's.
    tv::Object& plain = s.Get("Zombies/Zombie");
    const Probe& pp = *plain.GetComponent<Probe>();
    EXPECT_EQ(pp.count, 40);
    EXPECT_EQ(pp.target.Get(), &s.Get("Zombies/Zombie/Body"));
    EXPECT_EQ(pp.anchor.Get(), &plain.transform());
    EXPECT_EQ(pp.peer.Get(), s.Get("Zombies/Zombie/Body").GetComponent<Probe>());
    EXPECT_EQ(pp.onHit.target.Get(), plain.GetComponent<Receiver>());
}

TEST(ContentScene, BindingsCallTheirMethodsWithTheirArguments) {
    Stage s;
    const Probe& p = s.ProbeAt("Hero");
    const Receiver& r = *s.Get("GameUI").GetComponent<Receiver>();
    EXPECT_TRUE(p.onHit.Invoke());
    for (const tv::MethodBinding& b : p.onClick)
        EXPECT_TRUE(b.Invoke());
    // One call from onHit, then four from onClick in list order, each with the argument stored in
    // its binding.
    EXPECT_THAT(r.calls, ElementsAre("Ping", "Add 3", "Scale 2.000000", "Toggle on", "Say hi"));

    tv::Object& z = s.Get("Zombies/Zombie");
    EXPECT_TRUE(z.GetComponent<Probe>()->onHit.Invoke());
    // The template's binding reaches the Receiver of this instance.
    EXPECT_THAT(z.GetComponent<Receiver>()->calls, ElementsAre("Add 1"));
}

TEST(ContentScene, SceneNamesWithSpacesAndDotsLoad) {
    Stage s;
    std::string error;
    ASSERT_TRUE(s.world.LoadSceneNow("02.Cinematic_Start 1", &error)) << error;
    EXPECT_EQ(s.world.sceneName(), "02.Cinematic_Start 1");
    EXPECT_NE(s.world.Find("Director"), nullptr);
    EXPECT_EQ(s.world.Find("Hero", true), nullptr);
}

TEST(ContentScene, AFailingSceneLeavesTheRunningOneInPlace) {
    Stage s;
    s.world.Step(kDt);
    // A Ref turns false once its object is destroyed, so it shows below whether the old scene
    // survived.
    tv::Ref<Probe> hero = &s.ProbeAt("Hero");
    const size_t before = s.world.ObjectCount();
    std::vector<std::string> logged;
    tv::Log::SetCapture([&](tv::LogLevel, std::string_view line) { logged.emplace_back(line); });
    s.world.LoadScene("No Such Scene");
    // Two steps, so that a load tried again on each step would log twice and break the count of
    // one.
    s.world.Step(kDt);
    s.world.Step(kDt);
    // The capture writes to the local vector by reference, so it must be removed before the
    // function ends.
    tv::Log::SetCapture(nullptr);

    EXPECT_EQ(s.world.sceneName(), "11.Stage1");
    EXPECT_EQ(s.world.ObjectCount(), before);
    ASSERT_TRUE(hero);
    EXPECT_TRUE(hero->isActiveAndEnabled());
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_THAT(logged[0], HasSubstr("unknown scene \"No Such Scene\""));
}

TEST(ContentTemplate, BuiltAtRunTimeThroughInstantiate) {
    Stage s;
    std::string error;
    const tv::Template* big = s.content.FindTemplate("zombie_big", error);
    ASSERT_NE(big, nullptr) << error;
    EXPECT_EQ(s.content.FindTemplate("zombie_big", error), big);  // compiled once

    tv::Object* a = s.world.Instantiate(*big, {5, 0, 2}, tv::QuatFromEuler({0, 180, 0}));
    // The glm constructor takes w first, so this is the identity rotation.
    tv::Object* b = s.world.Instantiate(*big, {8, 0, 2}, tv::Quat(1, 0, 0, 0));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->name(), "Big Zombie");
    ExpectVec(a->transform().position(), {5, 0, 2});
    ExpectVec(a->transform().localScale(), {1.5f, 1.5f, 1.5f});

    const Probe& pa = *a->GetComponent<Probe>();
    EXPECT_EQ(pa.countAtAwake, 80);  // awake, with the variant's values
    EXPECT_EQ(pa.label, "zombie");
    EXPECT_EQ(pa.mood, Mood::Sleepy);
    tv::Transform* headA = a->transform().Find("Model/Head");
    ASSERT_NE(headA, nullptr);
    EXPECT_EQ(headA->gameObject().tag(), "BigHead");
    EXPECT_EQ(pa.spawn.object.Get(), &headA->gameObject());
    EXPECT_EQ(pa.target.Get(), &a->transform().Find("Body")->gameObject());
    // Each copy's reference leads to its own Body; sharing one target would pass the check on a
    // and fail here.
    EXPECT_EQ(b->GetComponent<Probe>()->target.Get(), &b->transform().Find("Body")->gameObject());

    // The carried potion is a nested instance; its TemplateRef to its own kind builds one.
    tv::Transform* carried = a->transform().Find("Carried Potion");
    ASSERT_NE(carried, nullptr);
    const Probe& potion = *carried->gameObject().GetComponent<Probe>();
    ASSERT_NE(potion.spawn.tmpl, nullptr);
    tv::Object* dropped = s.world.Instantiate(potion.spawn);
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->name(), "Potion");
    EXPECT_EQ(dropped->GetComponent<Probe>()->countAtAwake, 0);

    // A live object named by a TemplateRef is copied too.
    tv::Object* head = s.world.Instantiate(pa.spawn);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->tag(), "BigHead");
}

TEST(ContentLibraryListing, NamesAndExistence) {
    tv::ContentLibrary content(std::string(TORVANE_FIXTURES_DIR) + "/content");
    // ElementsAre checks order too, so the listing must be sorted, and names come without the
    // .json ending.
    EXPECT_THAT(content.SceneNames(), ElementsAre("02.Cinematic_Start 1", "11.Stage1"));
    EXPECT_THAT(content.TemplateNames(), ElementsAre("potion", "zombie", "zombie_big"));
    EXPECT_TRUE(content.SceneExists("11.Stage1"));
    EXPECT_FALSE(content.SceneExists("11.Stage2"));
    // This path would lead back to a scene that exists, so it is the name that must be refused.
    EXPECT_FALSE(content.SceneExists("../scenes/11.Stage1"));
    std::vector<std::string> problems;
    EXPECT_EQ(content.CheckAll(problems), 0u);
    // The streamed part is evaluated only on failure, when the vector has an element; front() on
    // an empty one would be undefined.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace
