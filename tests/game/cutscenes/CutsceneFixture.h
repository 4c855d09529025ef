#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/TempFolder.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/World.h"

namespace cutscenetest {

// The game's own scenes, run the way `torvane --headless --scene NAME` runs them: the boot
// scene first, then the named scene in its place before the first frame, with the sounds the
// build made (so every clip keeps its real length) and a store in memory. The stages the
// cut-scenes lead to are replaced by empty stand-ins, so that what a stage does as it comes up
// is no part of these tests. Log and trace lines are kept with the game time of their frame.
class CutsceneFixture : public ::testing::Test {
protected:
    struct Line {
        double time;
        std::string text;  // log: "W [Timeline] ..."; trace: "scene 11.Stage1"
    };

    CutsceneFixture();
    ~CutsceneFixture() override;

    // Boot, then `scene`.
    void Start(const std::string& scene, const std::string& deviceLanguage = "English");
    // Frames until `done` holds after one; false when `seconds` of game time pass first.
    bool RunUntil(const std::function<bool()>& done, double seconds);
    // Frames until the trace says `scene` has come up; its time, or none within `seconds`.
    std::optional<double> RunUntilScene(const std::string& scene, double seconds);
    void Seconds(double s);
    double Now() const { return world.time().time(); }
    // The game time of the frame run last (between frames Now() reads the next one's).
    double FrameTime() const { return frameTime_; }

    std::vector<Line> Trace(std::string_view prefix) const;
    std::vector<Line> Log(std::string_view prefix) const;
    // Log lines no cut-scene may write: every error, and every warning but the game's own
    // chatter (">>> ..." lines, the language detection, the hero's chain steps).
    std::vector<std::string> Problems() const;

    tv::TempFolder folder;
    std::optional<tv::ContentLibrary> content;
    tv::World world;
    std::vector<Line> log, trace;

private:
    void Frame();
    void CopyContent();
    static std::vector<Line> Matching(const std::vector<Line>& lines, std::string_view prefix);

    double frameTime_ = 0;
};

}  // namespace cutscenetest
