/*
 * Computes a note's loudness from its age alone, with no stored progress, so At can be asked for
 * times in any order; Length decides where At falls silent.
 */
#include "tools/synth/Envelope.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

// ln(1000): an exponential that falls by this many time constants has lost 60 dB.
constexpr double kSixtyDb = 6.907755;

double Fall(double t, float span) {
    return std::exp(-kSixtyDb * t / std::max(span, 1e-4f));
}

}  // namespace

Envelope::Envelope(float attack, float decay, float sustain, float release)
    : attack_(std::max(attack, 0.0f)),
      decay_(std::max(decay, 1e-4f)),
      sustain_(std::clamp(sustain, 0.0f, 1.0f)),
      release_(std::max(release, 1e-4f)) {}

Envelope Envelope::Struck(float attack, float decay) {
    Envelope e(attack, decay, 0.0f, decay);
    e.struck_ = true;
    return e;
}

float Envelope::HeldLevel(double t) const {
    if (t < attack_) return static_cast<float>(t / attack_);
    return static_cast<float>(sustain_ + (1.0 - sustain_) * Fall(t - attack_, decay_));
}

float Envelope::At(double t, double held) const {
    if (t < 0.0 || t >= Length(held)) return 0.0f;
    if (struck_ || t < held) return HeldLevel(t);
    // The release falls from whatever level was reached: let go halfway through the attack, a note
    // fades from 0.5, not from 1.
    return static_cast<float>(HeldLevel(held) * Fall(t - held, release_));
}

double Envelope::Length(double held) const {
    const double decayed = attack_ + decay_;
    if (struck_) return decayed;
    const double released = std::max(held, 0.0) + release_;
    // With no sustain the decay alone ends the note, so a long hold adds no silent tail.
    return sustain_ > 0.0f ? released : std::min(released, decayed);
}

}  // namespace synth
