#pragma once

#include <string>

#include "engine/render/QualityPreset.h"

namespace tv {

// Keeps the higher quality levels at the screen's rate. The window reports how long each frame
// kept the machine busy (its work, not the wait for the screen); when a sixth of the frames of
// a stretch run past the refresh, the level steps down within itself: the smoothing of edges
// goes first, then the light and fog worked out per pixel, then the 3D view's resolution.
// After a while of stretches without a slow frame it steps back up; if that step turns out
// too much, it steps down again at once and waits twice as long before the next (up to a limit), so
// a machine on the edge of a level does not flicker between two. Nothing here reads a clock: the
// same reports give the same steps.
class AdaptiveQuality {
public:
    // Frames per decision: one long frame (a scene being built) never moves anything.
    static constexpr int kWindow = 30;
    // Slow frames in a stretch that step the level down; right after a try up, fewer.
    static constexpr int kSlowFrames = 5;
    static constexpr int kTrySlowFrames = 2;
    // A frame is slow past the refresh by this share (frame times jitter round it).
    static constexpr double kSlowShare = 1.05;
    // Stretches in a row without a slow frame before a step up, at first.
    static constexpr int kFirstTryWindows = 6;
    static constexpr int kMostTryWindows = 48;
    static constexpr int kMaxStep = 3;
    // Levels from here up adapt; below it a level always draws as it is.
    static constexpr int kFirstAdaptiveLevel = 3;

    // One frame's busy time against the screen's refresh, both in seconds. True when the step
    // changed; nothing is taken while the level does not adapt or the refresh is unknown.
    bool Report(double frameSeconds, double refreshSeconds);
    // The level changed (the player's choice): start again from its full quality.
    void SetLevel(int level);
    int level() const { return level_; }
    int step() const { return step_; }
    // True once, the first time the level steps down.
    bool TakeFirstSlowdown();

    // What a level draws at a step below its full quality (step 0: the level's own preset).
    static QualityPreset Apply(const QualityPreset& preset, int step);
    // Words for the log: what the step leaves out.
    static std::string Describe(int step);

private:
    void Decide();

    int level_ = 5;
    int step_ = 0;
    int frames_ = 0;
    int slow_ = 0;
    int calmWindows_ = 0;
    int tryAfter_ = kFirstTryWindows;
    bool trying_ = false;  // stepped up, not yet borne out
    bool sawSlow_ = false;
    bool toldSlow_ = false;
};

}  // namespace tv
