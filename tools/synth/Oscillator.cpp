#include "tools/synth/Oscillator.h"

#include <cmath>

namespace synth {

namespace {

// The correction that rounds off a unit step at phase 0 over one sample either side of it.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// A sine from a refined parabola: within 0.1 % of the true curve (its overtones lie some
// 60 dB down, under everything else in a mix) at a fraction of the cost of std::sin.
double FastSine(double cycles) {
    // The phase in half cycles from -1 to 1, so that the sine wanted is sin(pi * x).
    const double x = 2.0 * (cycles < 0.5 ? cycles : cycles - 1.0);
    const double y = 4.0 * x * (1.0 - std::fabs(x));
    return 0.225 * (y * std::fabs(y) - y) + y;
}

}  // namespace

Oscillator::Oscillator(Wave wave, int sampleRate, double phase)
    : wave_(wave), rate_(sampleRate), phase_(phase - std::floor(phase)) {}

void Oscillator::SetFrequency(double hz) {
    // Held to Nyquist: a higher tone would only fold back down as a false one.
    step_ = std::fmin(std::fabs(hz) / rate_, 0.5);
}

float Oscillator::Next() {
    const double t = phase_;
    double v = 0.0;
    switch (wave_) {
        case Wave::Sine:
            v = FastSine(t);
            break;
        case Wave::Triangle:
            // Its corners alias far less than a saw's edges; no correction needed.
            v = t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t;
            break;
        case Wave::Saw:
            v = 2.0 * t - 1.0 - PolyBlep(t, step_);
            break;
        case Wave::Square: {
            const double half = t < 0.5 ? t + 0.5 : t - 0.5;
            v = (t < 0.5 ? 1.0 : -1.0) + PolyBlep(t, step_) - PolyBlep(half, step_);
            break;
        }
    }
    // A step is at most half a cycle, so one subtraction wraps the phase.
    phase_ += step_;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return static_cast<float>(v);
}

}  // namespace synth
