#pragma once

namespace synth {

// Attack, decay, sustain, release. Attack rises linearly; decay and release fall
// exponentially, as struck and plucked things do. `decay` and `release` are the seconds the
// level takes to fall by 60 dB, after which the note counts as finished.
class Envelope {
public:
    Envelope(float attack, float decay, float sustain, float release);
    // A hit that dies away by itself however long it is held: a drum, a bell, a pluck.
    static Envelope Struck(float attack, float decay);

    // The level `t` seconds after the note began, for a note held `held` seconds.
    float At(double t, double held) const;
    // When the note has died away.
    double Length(double held) const;

private:
    float HeldLevel(double t) const;

    float attack_;
    float decay_;
    float sustain_;
    float release_;
    bool struck_ = false;
};

}  // namespace synth
