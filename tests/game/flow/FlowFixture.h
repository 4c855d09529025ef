#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/FadeInOut.h"
#include "game/services/TzSceneManager.h"
#include "tests/support/GameWorld.h"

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

// A world like the runner's over the flow fixture content, seeded like a headless run. Log
// lines keep their level letter ("W >>> FadeIn").
class FlowFixture : public ::testing::Test, public gametest::GameWorld {
protected:
    FlowFixture() : GameWorld(WorldOptions()) { world.random().Seed(1); }

    // The frames a wait of s seconds asked for between frames takes: the clock there reads
    // the next frame's start, so the wait ends in the frame that begins s later, one more
    // than s holds.
    void ThroughWait(double s) {
        Seconds(s);
        Frames(1);
    }
    // Trace lines of scene switches, in order.
    std::vector<std::string> Scenes() const {
        std::vector<std::string> out;
        for (const std::string& l : TraceMatching("scene "))
            out.push_back(l.substr(6));
        return out;
    }

    TzSceneManager& Manager() { return *TzSceneManager::Instance; }
    FadeInOut& Fade() { return *FadeInOut::Instance; }
    tv::Image& Cover() { return *Fade().BGImage; }
    tv::Text& Title() { return *Fade().GetTexts.at(0); }
    tv::Text& Tip() { return *Fade().GetTexts.at(1); }
    ActivationProbe& Probe() { return *Fade().ParentObject->GetComponent<ActivationProbe>(); }
    bool Exists(std::string_view name) const { return world.Find(name, true) != nullptr; }

private:
    static Options WorldOptions() {
        Options o;
        o.folder = "flow";
        o.frame = kFrame;
        return o;
    }
};

}  // namespace game::test
