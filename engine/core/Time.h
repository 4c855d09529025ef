#pragma once

#include <cstdint>

namespace tv {

// Frame timing. Game time runs at the time scale; unscaled time is real (or, with a fixed
// frame delta, simulated) time since start. A frame's times are those of its beginning (the
// first frame is at 0 and covers deltaTime from there), so that "one second after the first
// frame" is 1.000 and not a frame later. Between frames the clock reads the next one's start.
class Time {
public:
    void BeginFrame(double unscaledDelta);
    void EndFrame();

    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // Seconds of scaled game time since start.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    // Where the running frame ends (between frames: where the next begins). What changes
    // smoothly, a tween or a fade, shows its state at the end of the frame's stretch of time,
    // so that a one-second move started now arrives on the 60th frame at 1/60 s.
    double frameEndTime() const { return time_ + frameScaled_; }
    double unscaledFrameEndTime() const { return unscaledTime_ + frameUnscaled_; }
    uint64_t frameCount() const { return frameCount_; }

private:
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    double time_ = 0;
    double unscaledTime_ = 0;
    double frameScaled_ = 0;  // the running frame's lengths, counted when it ends
    double frameUnscaled_ = 0;
    uint64_t frameCount_ = 0;
};

// The device's wall clock, in microseconds since the Unix epoch. Tests replace it.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual int64_t NowMicros() const = 0;
    // Called once a frame with the frame's unscaled delta; a real clock ignores it.
    virtual void Advance(double /*unscaledDelta*/) {}
};

class SystemClock final : public WallClock {
public:
    int64_t NowMicros() const override;
};

// A clock that starts at a fixed date and advances only by what it is told: with a fixed
// frame delta it makes wall-clock features as repeatable as the rest of a run.
class SimulatedClock final : public WallClock {
public:
    // 2026-01-01 00:00:00 UTC.
    static constexpr int64_t kDefaultStart = 1767225600LL * 1000000LL;
    explicit SimulatedClock(int64_t startMicros = kDefaultStart) : now_(startMicros) {}
    int64_t NowMicros() const override { return now_; }
    void Advance(double unscaledDelta) override;
    void Set(int64_t micros) { now_ = micros; }

private:
    int64_t now_;
    double carry_ = 0;
};

}  // namespace tv
