#pragma once

namespace synth {

enum class Wave { Sine, Triangle, Saw, Square };

// A periodic waveform with a phase that carries on across frequency changes, so that pitch
// sweeps and vibrato stay smooth. Saw and square are band-limited at their edges (polyBLEP):
// at our low sample rate naive edges would alias into audible whistles on high notes.
class Oscillator {
public:
    Oscillator(Wave wave, int sampleRate, double phase = 0.0);

    void SetFrequency(double hz);
    // The next sample, in [-1, 1].
    float Next();

private:
    Wave wave_;
    double rate_;
    double phase_;  // in cycles, [0, 1)
    double step_ = 0.0;
};

}  // namespace synth
