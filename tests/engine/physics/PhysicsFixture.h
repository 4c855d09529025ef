#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "engine/physics/BoxVolume.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

// Writes down every contact its object is told of, by the other object's name.
struct ContactLog : tv::Component {
    std::vector<std::string> triggers;
    std::vector<std::string> collisions;
    std::vector<uint64_t> collisionSteps;  // the physics step each collision was told in
    std::function<void(tv::Object&)> onTrigger;

    void OnTriggerEnter(tv::Object& other) override {
        triggers.push_back(other.name());
        if (onTrigger) onTrigger(other);
    }
    void OnCollisionEnter(tv::Object& other) override {
        collisions.push_back(other.name());
        collisionSteps.push_back(world().GetSystem<tv::PhysicsWorld>()->stepCount());
    }
};

// A world with physics, stepped in frames of 1/60 s (one physics step each).
struct PhysicsFixture {
    static constexpr double kDt = 1.0 / 60.0;
    tv::World world;
    tv::PhysicsWorld& physics = world.AddSystem<tv::PhysicsWorld>();

    void Frames(int n, double dt = kDt) {
        for (int i = 0; i < n; ++i)
            world.Step(dt);
    }

    tv::Object& Make(const std::string& name, const tv::Vec3& position,
                     tv::Object* parent = nullptr) {
        tv::Object& o = world.CreateObject(name, parent ? &parent->transform() : nullptr);
        o.transform().SetPosition(position);
        return o;
    }
    // An object with a box volume and a contact log.
    tv::Object& Box(const std::string& name, const tv::Vec3& position, const tv::Vec3& size,
                    bool trigger, tv::Object* parent = nullptr) {
        tv::Object& o = Make(name, position, parent);
        auto* box = o.AddComponent<tv::BoxVolume>();
        box->size = size;
        box->trigger = trigger;
        o.AddComponent<ContactLog>();
        return o;
    }
    // A flat ground whose top is at y = 0.
    tv::Object& Ground(const std::string& name = "Ground") {
        return Box(name, {0, -0.5f, 0}, {200, 1, 200}, false);
    }
    // A standing character: capsule 2 tall, 0.5 wide, feet at the object's origin.
    tv::CapsuleMover& Walker(const tv::Vec3& feet) {
        tv::Object& o = Make("Hero", feet);
        o.AddComponent<ContactLog>();
        return *o.AddComponent<tv::CapsuleMover>();
    }

    static ContactLog& Log(tv::Object& o) { return *o.GetComponent<ContactLog>(); }
};

inline void ExpectNear(const tv::Vec3& got, const tv::Vec3& want, float tolerance) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}
