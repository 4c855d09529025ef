// Components found by class, and the frame's Update and LateUpdate calls in object order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"

namespace {

// An interface that is not a component, to show that lookup also works by a class outside the
// Component family.
class Hittable {
public:
    virtual ~Hittable() = default;
    virtual int Hits() const = 0;
};

class Body : public tv::Component {};
class ZombieBody : public Body {};
// Two base classes, so the Hittable part of a Crate need not lie at the same address as its
// Component part.
class Crate : public tv::Component, public Hittable {
public:
    int Hits() const override { return 3; }
};
class Lamp : public tv::Component {};

TEST(ComponentLookup, FindsTheFirstComponentOfAClassOrOfOneDerivedFromIt) {
    tv::World world;
    tv::Object& o = world.CreateObject("Street");
    auto* lamp = o.AddComponent<Lamp>();
    auto* zombie = o.AddComponent<ZombieBody>();
    auto* crate = o.AddComponent<Crate>();
    tv::Object& empty = world.CreateObject("Empty");
    empty.AddComponent<Lamp>();
    // Asked twice: the second answer comes from what the first one learnt.
    for (int pass = 0; pass < 2; ++pass) {
        // Adds the pass number to a failure, which tells a wrong first lookup from a wrong
        // repeated one.
        SCOPED_TRACE(pass);
        EXPECT_EQ(o.GetComponent<tv::Component>(), lamp);
        EXPECT_EQ(o.GetComponent<Lamp>(), lamp);
        EXPECT_EQ(o.GetComponent<Body>(), zombie);
        EXPECT_EQ(o.GetComponent<ZombieBody>(), zombie);
        EXPECT_EQ(o.GetComponent<const Crate>(), crate);
        Hittable* hittable = o.GetComponent<Hittable>();
        // The cast moves the pointer to the Hittable part. A lookup that handed back the
        // component's address unchanged would fail here, or in the virtual call below.
        ASSERT_EQ(hittable, static_cast<Hittable*>(crate));
        EXPECT_EQ(hittable->Hits(), 3);
        EXPECT_EQ(empty.GetComponent<Body>(), nullptr);
        EXPECT_EQ(empty.GetComponent<Hittable>(), nullptr);
    }
    std::vector<Body*> bodies;
    o.GetComponents(bodies);
    EXPECT_EQ(bodies, std::vector<Body*>{zombie});

    // A plain Body found where a derived one was asked for first.
    auto* plain = empty.AddComponent<Body>();
    EXPECT_EQ(empty.GetComponent<ZombieBody>(), nullptr);
    EXPECT_EQ(empty.GetComponent<Body>(), plain);

    world.DestroyNow(&empty);
    // Street now holds a ZombieBody and, after it, a plain Body. Once the zombie is gone, a search
    // for Body must move on to the plain one and a search for ZombieBody must find nothing,
    // whatever earlier lookups remembered.
    o.AddComponent<Body>();
    world.Destroy(zombie);
    // Destroy only marks the component; it is removed during this step.
    world.Step(1.0 / 60);
    EXPECT_NE(o.GetComponent<Body>(), nullptr);
    EXPECT_EQ(o.GetComponent<ZombieBody>(), nullptr);
}

// Set only while the order test runs. Say uses it without a check, so no Named component may be
// updated outside that time.
std::vector<std::string>* gCalls = nullptr;

class Named : public tv::Component {
protected:
    void Say(const char* what) { gCalls->push_back(gameObject().name() + ":" + what); }
};
class Walker : public Named {
public:
    void Update() override { Say("walk"); }
};
class Looker : public Named {
public:
    void LateUpdate() override { Say("look"); }
};
class Both : public Named {
public:
    void Update() override { Say("both"); }
    void LateUpdate() override { Say("both-late"); }
};
// Has neither callback and must leave no line in the log.
class Idle : public Named {};
// Its own Update, out of sight: still called.
class Hidden : public Named {
    void Update() override { Say("hidden"); }
};
// Turns its object off the first time it runs.
class Sleeper : public Named {
public:
    // Switching the object off takes effect at once: the Walker after it on the same object must
    // not run, so the log has C:sleep but never C:walk.
    void Update() override {
        Say("sleep");
        gameObject().SetActive(false);
    }
};
// A walker that, in its first frame, adds a walker to the object made first.
class Recruiter : public Named {
public:
    tv::Object* first = nullptr;
    void Update() override {
        Say("recruit");
        // Adds to an object whose turn in this frame has already passed, while the world is still
        // going through its updates.
        if (first && !done) first->AddComponent<Walker>();
        done = true;
    }
    bool done = false;
};

TEST(ComponentLookup, UpdatesRunOnlyWhereDeclaredInObjectThenComponentOrder) {
    std::vector<std::string> calls;
    gCalls = &calls;
    tv::World world;
    tv::Object& a = world.CreateObject("A");
    a.AddComponent<Looker>();
    a.AddComponent<Idle>();
    a.AddComponent<Walker>();
    tv::Object& b = world.CreateObject("B");
    b.AddComponent<Both>();
    b.AddComponent<Hidden>();
    tv::Object& c = world.CreateObject("C");
    c.AddComponent<Sleeper>();
    c.AddComponent<Walker>();
    auto* recruiter = world.CreateObject("D").AddComponent<Recruiter>();
    recruiter->first = &a;

    world.Step(1.0 / 60);
    // All Update calls come before the first LateUpdate. The new Walker on A does not run yet, so
    // A:walk appears once here and twice in the next frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"A:walk", "B:both", "B:hidden", "C:sleep",
                                               "D:recruit", "A:look", "B:both-late"}));
    calls.clear();
    world.Step(1.0 / 60);  // the recruit started this frame, in its object's place
    EXPECT_EQ(calls, (std::vector<std::string>{"A:walk", "A:walk", "B:both", "B:hidden",
                                               "D:recruit", "A:look", "B:both-late"}));
    calls.clear();
    world.DestroyNow(&b);
    // C fell asleep in the first frame and was missing from the second. Awake again, it logs one
    // C:sleep and turns itself off once more.
    c.SetActive(true);
    world.Step(1.0 / 60);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"A:walk", "A:walk", "C:sleep", "D:recruit", "A:look"}));
    // The vector is local to this test, so the pointer must not outlive it.
    gCalls = nullptr;
}

}  // namespace
