#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace tv {

// How long the frames of a run took on the wall clock: kept for the summary that
// --frame-stats writes at the end, and the last few for the window's graph (F3).
class FrameStats {
public:
    static constexpr double kSlowSeconds = 0.050;  // a frame a player sees as a stall
    static constexpr size_t kRecent = 180;         // three seconds at 60 frames a second

    FrameStats();

    // A frame that began at `startTime` (unscaled game time) in `scene` and took `seconds`.
    void Add(double startTime, const std::string& scene, double seconds);

    // Without a summary to write only the recent frames are kept, so that a run of any length
    // (a soak, a window left open) holds the same memory throughout.
    void KeepOnlyRecent();

    size_t count() const { return frames_; }
    // The i-th most recent frame's length (0: the last one); 0 before there is one.
    double Recent(size_t i) const;

    // The summary, one fact a line: "frames N", "median X ms", "p99 X ms",
    // "longest X ms at T s in SCENE", "over-50ms N", then "slow X ms at T s in SCENE" for
    // each frame over 50 ms in order.
    std::string Summary() const;
    bool Write(const std::string& path, std::string& error) const;

private:
    struct Frame {
        double seconds = 0;
        double startTime = 0;
        std::string scene;
    };
    double Percentile(double fraction) const;

    std::vector<float> durations_;  // every frame, for the summary's percentiles
    bool keepAll_ = true;
    size_t frames_ = 0;
    std::array<float, kRecent> recent_{};
    size_t recentNext_ = 0;
    Frame longest_;
    std::vector<Frame> slow_;
};

}  // namespace tv
