#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tv {

// One particle as it is drawn: a disc facing the camera.
struct Particle {
    Vec3 position{0, 0, 0};
    float size = 0;
    Color colour;
};

// Sparks, blood, dust and explosions: `burst` particles at once when the object is enabled,
// then `rate` a second for `duration` seconds (for ever with `loop`). Each flies from the
// object's position in a cone of `spread` degrees about `direction` (in the object's own
// axes; 180 is every way), slows under `gravity` and lives `lifetime` seconds, going from the
// start size and colour to the end ones.
//
// A particle's place follows from its number and its age alone, so nothing is simulated and
// nothing is stored: the picture is the same however often it is drawn, stands still in a
// pause (ages run on scaled game time) and repeats with the run. Particles go along with the
// object when it moves. The object's life is the game's business: an emitter never removes it.
class ParticleEmitter : public Component {
public:
    int burst = 12;
    float rate = 0;
    float duration = 0.5f;
    bool loop = false;
    float lifetime = 0.6f;
    float speed = 3;
    float speedJitter = 0.5f;  // share of the speed taken off at random, 0..1
    Vec3 direction{0, 1, 0};
    float spread = 180;
    float gravity = 0;
    float startSize = 0.2f;
    float endSize = 0;
    Color startColour{1, 0.8f, 0.3f, 1};
    Color endColour{1, 0.2f, 0, 0};
    // Glows add to the picture; off, particles cover it (dust, blood).
    bool additive = true;
    // 0: a different pattern for each emitter (from when and where it started).
    int seed = 0;

    void OnEnable() override;
    // Starts over from the burst, at the world's time now.
    void Restart();

    // The most particles alive at once with every particle kept.
    int MaxAlive() const;
    // Whether no particle will be alive at or after this game time.
    bool Finished(double time) const;
    // The particles alive at this game time, `share` (0..1) of them kept (quality levels thin
    // them out evenly), written to `out` up to `capacity`. Returns how many were written.
    int Collect(double time, float share, Particle* out, int capacity) const;

private:
    Particle Make(uint64_t index, float age, const Vec3& origin, const Quat& rotation) const;

    double startTime_ = 0;
    uint64_t pattern_ = 0;
};

}  // namespace tv
