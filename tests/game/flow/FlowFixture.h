#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/app/EngineServices.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/FadeInOut.h"
#include "game/services/TzSceneManager.h"

namespace game::test {

inline constexpr double kFrame = 1.0 / 60.0;
inline constexpr int kFramesPerSecond = 60;

// Counts how often its object was switched off and on again.
class ActivationProbe : public tv::Component {
public:
    int disables = 0;
    int enables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

// A world like the runner's over the flow fixture content, seeded like a headless run. The
// trace and the log are captured without their time stamps; log lines keep their level
// letter ("W >>> FadeIn").
class FlowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        tv::EngineServices::Settings settings;
        settings.scenes = &content;
        std::string error;
        ASSERT_TRUE(tv::EngineServices::Add(world, settings, error)) << error;
        world.random().Seed(1);
        world.trace().SetCapture([this](std::string_view l) { trace.emplace_back(AfterStamp(l)); });
        tv::Log::SetCapture(
            [this](tv::LogLevel, std::string_view l) { log.emplace_back(AfterStamp(l)); });
    }
    void TearDown() override {
        tv::Log::SetCapture(nullptr);
        tv::Log::ResetOnce();
    }

    void Load(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(world.LoadSceneNow(scene, &error)) << error;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(kFrame);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * kFramesPerSecond + 0.5)); }
    // The frames a wait of s seconds asked for between frames takes: the clock there reads
    // the next frame's start, so the wait ends in the frame that begins s later, one more
    // than s holds.
    void ThroughWait(double s) {
        Seconds(s);
        Frames(1);
    }
    void Forget() {
        trace.clear();
        log.clear();
    }
    // Trace lines of scene switches, in order.
    std::vector<std::string> Scenes() const {
        std::vector<std::string> out;
        for (const std::string& l : trace)
            if (l.starts_with("scene ")) out.push_back(l.substr(6));
        return out;
    }

    TzSceneManager& Manager() { return *TzSceneManager::Instance; }
    FadeInOut& Fade() { return *FadeInOut::Instance; }
    tv::Image& Cover() { return *Fade().BGImage; }
    tv::Text& Title() { return *Fade().GetTexts.at(0); }
    tv::Text& Tip() { return *Fade().GetTexts.at(1); }
    ActivationProbe& Probe() { return *Fade().ParentObject->GetComponent<ActivationProbe>(); }
    bool Exists(std::string_view name) const { return world.Find(name, true) != nullptr; }

    tv::ContentLibrary content{std::string(TORVANE_FIXTURES_DIR) + "/game/flow"};
    tv::World world;
    std::vector<std::string> trace;
    std::vector<std::string> log;

private:
    static std::string AfterStamp(std::string_view line) {
        const size_t space = line.find(' ');
        return std::string(space == std::string_view::npos ? line : line.substr(space + 1));
    }
};

}  // namespace game::test
