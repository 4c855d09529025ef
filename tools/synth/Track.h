#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace synth {

// A mono buffer of float samples that a clip is drawn into. A looping track wraps whatever
// runs past its end round to its start: a note still ringing at the end of a song sounds on
// over the first bar, so the song joins itself without a seam when the player loops it.
class Track {
public:
    Track(int sampleRate, double seconds, bool looping = false);

    int sampleRate() const { return rate_; }
    bool looping() const { return looping_; }
    size_t size() const { return samples_.size(); }
    double seconds() const { return static_cast<double>(size()) / rate_; }
    // The sample nearest to a time in seconds.
    int64_t IndexAt(double seconds) const;

    // Adds to the sample at `index`; wrapped on a looping track, dropped outside otherwise.
    void Add(int64_t index, float value);
    float& operator[](size_t index) { return samples_[index]; }
    float operator[](size_t index) const { return samples_[index]; }
    std::span<const float> samples() const { return samples_; }

    // Adds `other`, scaled by `gain`, from sample `at` on.
    void Mix(const Track& other, int64_t at = 0, float gain = 1.0f);
    // Repeats of the whole track, each `delay` seconds after the last and `feedback` times as
    // loud. On a looping track the repeats wrap too, as if the song had always been playing.
    void Echo(double delay, float feedback, int repeats);
    // Rounds loud samples off the way an overdriven amplifier does; the more `drive`, the
    // harder. Full scale stays full scale, and quiet samples are only scaled.
    void Saturate(float drive);
    float Peak() const;

private:
    int rate_;
    bool looping_;
    std::vector<float> samples_;
};

}  // namespace synth
