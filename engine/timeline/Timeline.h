#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/timeline/TimelineAction.h"

namespace tv {

// A cut-scene's own script: timed actions run in order of their time, each in the first
// frame that begins at or after it (counted in game time from Play, so a pause holds the
// whole scene). Actions of equal time run in the order content lists them; a negative time
// sorts first and runs at once. An action whose
// target is missing, or has been destroyed, is reported once and skipped; the rest go on.
// Disabling the timeline (or its object) stops it. Moves already under way finish on their
// own when it stops.
class Timeline : public Component {
public:
    std::vector<TimelineAction> actions;
    bool playOnStart = true;

    // Starts from the beginning, cutting off a run in progress. Ignored while disabled.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // How many actions the current (or last) run has carried out or skipped.
    size_t actionsDone() const { return done_; }

    void Start() override;
    void OnDisable() override;

private:
    Routine Run(uint32_t run, double start);
    void Execute(size_t index);
    void RunMove(const TimelineAction& a, size_t index);
    void ReportMissing(size_t index, const char* what) const;

    std::vector<size_t> order_;  // indices of actions by time, kept between runs
    uint32_t run_ = 0;           // counts Play and Stop, so an outrun routine ends itself
    size_t done_ = 0;
    bool playing_ = false;
};

}  // namespace tv
