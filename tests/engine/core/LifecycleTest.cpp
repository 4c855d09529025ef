/*
 * Checks when the world calls component callbacks, and what becomes of objects and references when
 * they are copied, switched off, destroyed or replaced by a new scene. Each Probe writes its
 * callbacks to a shared journal, which the tests compare as a whole, order included. Fixture
 * connects the journal, a world and a scene source that builds scenes in code, and Frame moves the
 * world on by one step. LoadSceneNow and DestroyNow act at once, while LoadScene and Destroy wait
 * for the end of the frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"

namespace {

// Points to the journal of the one Fixture alive, and is null otherwise; Say then writes nothing.
std::vector<std::string>* gJournal = nullptr;

// Writes each callback it receives, with its object's name.
class Probe : public tv::Component {
public:
    int Power = 1;
    tv::Ref<tv::Object> Partner;
    tv::Ref<Probe> PartnerProbe;

    void Say(const char* what) {
        if (gJournal) gJournal->push_back(gameObject().name() + " " + what);
    }
    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void OnDisable() override { Say("OnDisable"); }
    void Start() override { Say("Start"); }
    void Update() override {
        if (logUpdate) Say("Update");
    }
    void LateUpdate() override {
        if (logUpdate) Say("LateUpdate");
    }
    void OnDestroy() override { Say("OnDestroy"); }
    // Off by default, so that a journal compared after a frame holds no update lines unless a test
    // asks for them.
    bool logUpdate = false;
};

// Instantiate carries over the fields described here; logUpdate is left out and starts at its
// default in a copy.
TV_COMPONENT(Probe) {
    t.Field("Power", &Probe::Power);
    t.Field("Partner", &Probe::Partner);
    t.Field("PartnerProbe", &Probe::PartnerProbe);
}

// Scenes built in code: each names its root objects; "Keep" survives loads.
class CodeScenes : public tv::SceneSource {
public:
    // Any name except "Broken" gives a scene with two roots, such as Menu.A and Menu.B. The
    // objects are staged so that the world can wake them together once the whole scene is built.
    bool BuildScene(tv::World& world, const std::string& name, std::vector<tv::Object*>& roots,
                    std::string& error) override {
        // Fails before it creates anything, so no staged objects are left behind.
        if (name == "Broken") {
            error = "scenes/Broken.json: Hero: Probe.Power: expected a number";
            return false;
        }
        for (const char* objName : {"A", "B"}) {
            tv::Object& o = world.CreateStaged(name + "." + objName, nullptr);
            o.AddComponent<Probe>();
            roots.push_back(&o);
        }
        if (name == "Boot") {
            tv::Object& keep = world.CreateStaged("Keep", nullptr);
            keep.AddComponent<Probe>();
            keep.DontDestroyOnLoad();
            roots.push_back(&keep);
        }
        return true;
    }
};

// Members are destroyed in reverse order, so the world goes first, while the scene source it
// points to and the journal still exist.
struct Fixture {
    std::vector<std::string> journal;
    CodeScenes scenes;
    tv::World world;
    Fixture() {
        gJournal = &journal;
        world.SetSceneSource(&scenes);
    }
    // Runs before the members are destroyed, so callbacks made while the world is torn down are
    // not recorded.
    ~Fixture() { gJournal = nullptr; }
    void Frame() { world.Step(1.0 / 60.0); }
};

TEST(Lifecycle, LoadTimeObjectsAwakeAllThenEnableThenStartNextFrame) {
    Fixture f;
    ASSERT_TRUE(f.world.LoadSceneNow("Menu"));
    EXPECT_EQ(f.journal, (std::vector<std::string>{"Menu.A Awake", "Menu.B Awake",
                                                   "Menu.A OnEnable", "Menu.B OnEnable"}));
    f.journal.clear();
    f.Frame();
    // Loading alone does not call Start; that waits for the first frame.
    EXPECT_EQ(f.journal, (std::vector<std::string>{"Menu.A Start", "Menu.B Start"}));
}

TEST(Lifecycle, RunTimeObjectWakesBeforeInstantiateReturnsAndUpdatesAfterStart) {
    Fixture f;
    tv::Object& original = f.world.CreateObject("Zombie");
    // Switched off before the Probe is added, so the original never wakes and the journal stays
    // empty. The copy is inactive too, and its Awake waits until it is switched on.
    original.SetActive(false);
    original.AddComponent<Probe>();
    f.journal.clear();
    tv::Object* copy = f.world.Instantiate(original);
    ASSERT_NE(copy, nullptr);
    copy->GetComponent<Probe>()->logUpdate = true;       // not a public field: not copied
    EXPECT_EQ(f.journal, (std::vector<std::string>{}));  // the original was inactive
    copy->SetActive(true);
    // Both callbacks have run by the time SetActive returns; Start waits for the frame.
    EXPECT_EQ(f.journal, (std::vector<std::string>{"Zombie Awake", "Zombie OnEnable"}));
    f.journal.clear();
    f.Frame();
    EXPECT_EQ(f.journal,
              (std::vector<std::string>{"Zombie Start", "Zombie Update", "Zombie LateUpdate"}));
    f.journal.clear();
    copy->SetActive(false);
    f.Frame();
    // Only marks the object, so the pointer can still be read on the next line, but not after the
    // frame that follows. As the object is already off, destroying it adds no second OnDisable.
    f.world.Destroy(copy);
    EXPECT_TRUE(copy->activeSelf() == false && !copy->destroyed());  // still there this frame
    f.Frame();
    EXPECT_EQ(f.journal, (std::vector<std::string>{"Zombie OnDisable", "Zombie OnDestroy"}));
}

TEST(Lifecycle, SceneLoadReplacesAllButSurvivorsAtTheFrameBoundary) {
    Fixture f;
    ASSERT_TRUE(f.world.LoadSceneNow("Boot"));
    // Lets the Boot objects start, so that their Start lines are cleared from the journal and not
    // mixed with those of the load.
    f.Frame();
    f.journal.clear();
    f.world.LoadScene("Menu");
    EXPECT_NE(f.world.Find("Boot.A"), nullptr);  // not before the end of the frame
    f.Frame();
    EXPECT_EQ(f.world.sceneName(), "Menu");
    EXPECT_EQ(f.world.Find("Boot.A"), nullptr);
    EXPECT_NE(f.world.Find("Keep"), nullptr);
    EXPECT_NE(f.world.Find("Menu.B"), nullptr);
    // The old scene is taken down completely before the new one wakes. Keep has no line, since it
    // is neither disabled nor woken again, and the Menu objects arrive too late in this frame to
    // start.
    EXPECT_EQ(f.journal,
              (std::vector<std::string>{"Boot.A OnDisable", "Boot.A OnDestroy", "Boot.B OnDisable",
                                        "Boot.B OnDestroy", "Menu.A Awake", "Menu.B Awake",
                                        "Menu.A OnEnable", "Menu.B OnEnable"}));
}

TEST(Lifecycle, FailedSceneLeavesTheRunningSceneInPlace) {
    Fixture f;
    ASSERT_TRUE(f.world.LoadSceneNow("Menu"));
    std::string error;
    EXPECT_FALSE(f.world.LoadSceneNow("Broken", &error));
    EXPECT_EQ(error, "scenes/Broken.json: Hero: Probe.Power: expected a number");
    // The delayed load returns no result, so its failure shows only in the scene that is still
    // running.
    f.world.LoadScene("Broken");
    f.Frame();
    EXPECT_EQ(f.world.sceneName(), "Menu");
    EXPECT_NE(f.world.Find("Menu.A"), nullptr);
}

TEST(Lifecycle, RefReadsEmptyOnceTargetIsDestroyed) {
    Fixture f;
    tv::Object& o = f.world.CreateObject("Hero");
    tv::Ref<tv::Object> obj = &o;
    tv::Ref<Probe> probe = o.AddComponent<Probe>();
    tv::Ref<tv::Transform> tr = &o.transform();
    // Made from another reference and of the base type, yet it must become empty along with the
    // rest.
    tv::Ref<tv::Component> asBase = probe;
    f.world.Destroy(&o);
    EXPECT_TRUE(obj && probe && tr);  // until the end of the frame
    f.Frame();
    EXPECT_FALSE(obj);
    EXPECT_FALSE(probe);
    EXPECT_FALSE(tr);
    EXPECT_FALSE(asBase);
    tv::Object& now = f.world.CreateObject("Now");
    tv::Ref<tv::Object> nowRef = &now;
    // Here the reference is empty straight away, with no frame in between.
    f.world.DestroyNow(&now);
    EXPECT_FALSE(nowRef);
    EXPECT_EQ(f.world.Find("Now"), nullptr);
}

TEST(Lifecycle, DeactivatingParentDisablesChildrenAndFindSkipsThem) {
    Fixture f;
    tv::Object& parent = f.world.CreateObject("Parent");
    tv::Object& child = f.world.CreateObject("Child", &parent.transform());
    child.AddComponent<Probe>();
    f.journal.clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(f.world.Find("Child"), nullptr);
    // The second argument includes inactive objects. A path such as Parent/Child works as well as
    // a bare name.
    EXPECT_EQ(f.world.Find("Child", true), &child);
    EXPECT_EQ(f.world.Find("Parent/Child", true), &child);
    parent.SetActive(true);
    // Switching the parent reaches the child's component, and Awake is not called a second time.
    EXPECT_EQ(f.journal, (std::vector<std::string>{"Child OnDisable", "Child OnEnable"}));
    EXPECT_EQ(parent.GetComponentInChildren<Probe>(), child.GetComponent<Probe>());
}

TEST(Lifecycle, LiveCopyDuplicatesPublicFieldsAndRemapsInnerReferences) {
    Fixture f;
    tv::Object& outside = f.world.CreateObject("Outside");
    tv::Object& root = f.world.CreateObject("Root");
    root.SetTag("Enemy");
    root.transform().SetLocalPosition({1, 2, 3});
    tv::Object& body = f.world.CreateObject("Body", &root.transform());
    Probe* rootProbe = root.AddComponent<Probe>();
    Probe* bodyProbe = body.AddComponent<Probe>();
    rootProbe->Power = 7;
    // Two references point inside the tree to be copied and one, to Outside, leads out of it; the
    // checks below expect them to be treated differently.
    rootProbe->Partner = &body;
    rootProbe->PartnerProbe = bodyProbe;
    bodyProbe->Partner = &outside;
    // The position given replaces the root's (1, 2, 3). The quaternion takes w first, so this one
    // is no rotation.
    tv::Object* copy = f.world.Instantiate(root, tv::Vec3(10, 0, 0), tv::Quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    auto* copyProbe = copy->GetComponent<Probe>();
    // Looks below the copy's own transform, because the original's child is also called Body.
    tv::Object* copyBody = &copy->transform().Find("Body")->gameObject();
    EXPECT_EQ(copy->tag(), "Enemy");
    EXPECT_EQ(copy->transform().position(), tv::Vec3(10, 0, 0));
    EXPECT_EQ(copyProbe->Power, 7);
    EXPECT_EQ(copyProbe->Partner.Get(), copyBody);  // inside the copy: the copy's own
    EXPECT_EQ(copyProbe->PartnerProbe.Get(), copyBody->GetComponent<Probe>());
    EXPECT_EQ(copyBody->GetComponent<Probe>()->Partner.Get(), &outside);  // outside: kept
}

TEST(Lifecycle, TransformParentingKeepsOrNotWorldPosition) {
    Fixture f;
    tv::Object& a = f.world.CreateObject("A");
    tv::Object& b = f.world.CreateObject("B");
    a.transform().SetPosition({5, 0, 0});
    a.transform().SetEulerAngles({0, 90, 0});
    b.transform().SetPosition({6, 0, 0});
    // With true the world position is kept: b stays at (6, 0, 0), although its new parent is moved
    // and turned.
    b.transform().SetParent(&a.transform(), true);
    EXPECT_NEAR(glm::distance(b.transform().position(), tv::Vec3(6, 0, 0)), 0, 1e-5);
    tv::Object& c = f.world.CreateObject("C");
    c.transform().SetLocalPosition({0, 0, 1});
    // With false the local position is kept, so the world position changes: the parent's turn
    // makes (0, 0, 1) into (1, 0, 0), and adding its position (5, 0, 0) gives (6, 0, 0).
    c.transform().SetParent(&a.transform(), false);
    // Yaw 90 turns the parent's forward (+z) onto +x.
    EXPECT_NEAR(glm::distance(c.transform().position(), tv::Vec3(6, 0, 0)), 0, 1e-5);
    EXPECT_NEAR(glm::distance(a.transform().forward(), tv::Vec3(1, 0, 0)), 0, 1e-5);
    // From (5, 0, 0) the target lies 3 units along -z, so forward becomes (0, 0, -1). The
    // distances are compared with a small tolerance because rotations round.
    a.transform().LookAt(tv::Vec3(5, 0, -3));
    EXPECT_NEAR(glm::distance(a.transform().forward(), tv::Vec3(0, 0, -1)), 0, 1e-5);
}

}  // namespace
