#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

// A world with the animation library on the fixture folder, and the log's warnings and
// errors kept for the test to read.
struct AnimFixture {
    tv::World world;
    tv::AnimationLibrary& library;
    std::vector<std::string> warnings;
    std::vector<std::string> errors;

    AnimFixture() : library(world.AddSystem<tv::AnimationLibrary>()) {
        library.SetRoot(TORVANE_FIXTURES_DIR "/anim");
        tv::Log::ResetOnce();
        tv::Log::SetCapture([this](tv::LogLevel level, std::string_view line) {
            if (level == tv::LogLevel::Warning) warnings.emplace_back(line);
            if (level == tv::LogLevel::Error) errors.emplace_back(line);
        });
    }
    ~AnimFixture() { tv::Log::SetCapture({}); }

    // The test model: the animator on the root, Body (with Head), ArmL and LegL below it.
    tv::Animator& MakeCharacter(const std::string& name = "Hero",
                                const std::string& file = "character.json") {
        tv::Object& root = world.CreateObject(name);
        tv::Object& body = world.CreateObject("Body", &root.transform());
        body.transform().SetLocalPosition({0, 1, 0});
        world.CreateObject("Head", &body.transform()).transform().SetLocalPosition({0, 0.5f, 0});
        world.CreateObject("ArmL", &root.transform()).transform().SetLocalPosition({-0.5f, 1, 0});
        world.CreateObject("LegL", &root.transform())
            .transform()
            .SetLocalPosition({-0.2f, 0.4f, 0});
        tv::Animator* a = root.AddComponent<tv::Animator>();
        a->states = file;
        return *a;
    }
    static tv::Transform& Part(tv::Animator& a, const char* path) {
        return *a.transform().Find(path);
    }
    // Frames of 1/8 s: the fixture clips key on multiples of it.
    void Frames(int n, double dt = 0.125) {
        for (int i = 0; i < n; ++i)
            world.Step(dt);
    }
};

// The angle between two rotations, in degrees.
inline float AngleBetween(const tv::Quat& a, const tv::Quat& b) {
    const float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return glm::degrees(2.0f * std::acos(std::min(d, 1.0f)));
}

#define EXPECT_ROTATION(actual, eulerDegrees) \
    EXPECT_LT(AngleBetween((actual), tv::QuatFromEuler(eulerDegrees)), 0.1f)
