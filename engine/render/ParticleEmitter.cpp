/*
 * Works out particles as a function of time instead of stepping them. Restart sets the two values
 * the rest depends on, startTime_ and pattern_, and runs on every enable. Collect then finds which
 * particle numbers are alive at the asked time, and Make turns each number and its age into a
 * place, size and colour, with hashes of pattern_ as the random part. Collect changes no state, so
 * the same time, share and transform give the same particles again.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/constants.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace tv {

TV_COMPONENT(ParticleEmitter) {
    t.Field("burst", &ParticleEmitter::burst);
    t.Field("rate", &ParticleEmitter::rate);
    t.Field("duration", &ParticleEmitter::duration);
    t.Field("loop", &ParticleEmitter::loop);
    t.Field("lifetime", &ParticleEmitter::lifetime);
    t.Field("speed", &ParticleEmitter::speed);
    t.Field("speedJitter", &ParticleEmitter::speedJitter);
    t.Field("direction", &ParticleEmitter::direction);
    t.Field("spread", &ParticleEmitter::spread);
    t.Field("gravity", &ParticleEmitter::gravity);
    t.Field("startSize", &ParticleEmitter::startSize);
    t.Field("endSize", &ParticleEmitter::endSize);
    t.Field("startColour", &ParticleEmitter::startColour);
    t.Field("endColour", &ParticleEmitter::endColour);
    t.Field("additive", &ParticleEmitter::additive);
    t.Field("seed", &ParticleEmitter::seed);
}

namespace {

// splitmix64: a particle's numbers from its pattern and its index, the same every time.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Keeps the top 24 bits, as many as a float holds exactly, so the result is in 0..1 and never
// rounds up to 1.
float Unit(uint64_t bits) {
    return static_cast<float>(bits >> 40) / static_cast<float>(1ull << 24);
}

uint64_t FloatBits(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

Color LerpColour(const Color& a, const Color& b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// A unit direction within `spreadDegrees` of +y, uniform over that cap of the sphere.
Vec3 InCone(float u, float v, float spreadDegrees) {
    // A cap's area grows with 1 - cos, so picking the cosine evenly spreads directions evenly;
    // picking the angle evenly would crowd the axis. With a spread of 90 and u = 0.5, cosT is 0.5,
    // which is 60 degrees off the axis.
    const float cosMax = std::cos(glm::radians(std::clamp(spreadDegrees, 0.0f, 180.0f)));
    const float cosT = 1 - u * (1 - cosMax);
    const float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
    const float phi = 2 * glm::pi<float>() * v;
    return {sinT * std::cos(phi), cosT, sinT * std::sin(phi)};
}

// The turn that takes +y onto a unit axis.
Quat FromUp(const Vec3& axis) {
    const float c = axis.y;
    // Close to +y or -y the cross product below shrinks to nothing and can't be normalised, so
    // both ends get a fixed turn.
    if (c > 0.99999f) return Quat(1, 0, 0, 0);
    if (c < -0.99999f) return glm::angleAxis(glm::pi<float>(), Vec3(1, 0, 0));
    return glm::angleAxis(std::acos(c), glm::normalize(glm::cross(Vec3(0, 1, 0), axis)));
}

}  // namespace

void ParticleEmitter::OnEnable() {
    Restart();
}

void ParticleEmitter::Restart() {
    startTime_ = world().time().time();
    if (seed != 0) {
        pattern_ = Mix(static_cast<uint64_t>(static_cast<uint32_t>(seed)));
        return;
    }
    const Vec3 p = transform().position();
    // Emitters with no seed that start in the same frame at the same position get the same
    // pattern.
    pattern_ = Mix(world().time().frameCount() ^
                   Mix(FloatBits(p.x) ^ Mix(FloatBits(p.y) ^ Mix(FloatBits(p.z)))));
}

// With burst 12, rate 10, lifetime 0.6 and duration 0.5, not looping, this is 12 + 5 = 17.
int ParticleEmitter::MaxAlive() const {
    const float emitting = loop ? lifetime : std::min(lifetime, duration);
    return std::max(burst, 0) + static_cast<int>(std::ceil(std::max(rate, 0.0f) * emitting));
}

bool ParticleEmitter::Finished(double time) const {
    // The burst isn't repeated by loop, so a looping emitter without a rate still finishes after
    // one lifetime.
    if (loop && rate > 0) return false;
    const double last = rate > 0 ? static_cast<double>(duration) : 0.0;
    return time - startTime_ >= last + static_cast<double>(lifetime);
}

Particle ParticleEmitter::Make(uint64_t index, float age, const Vec3& origin,
                               const Quat& rotation) const {
    const uint64_t a = Mix(pattern_ ^ Mix(index));
    const uint64_t b = Mix(a);
    const float len = glm::length(direction);
    const Vec3 axis = len > 1e-6f ? direction / len : Vec3(0, 1, 0);
    // The cone is made about +y and then turned onto the axis, and with the object.
    const Vec3 dir = rotation * (FromUp(axis) * InCone(Unit(a), Unit(b), spread));
    // Jitter only slows: speed 3 with jitter 0.5 gives speeds above 1.5 and up to 3.
    const float v = speed * (1 - std::clamp(speedJitter, 0.0f, 1.0f) * Unit(Mix(b)));
    const float t = lifetime > 0 ? age / lifetime : 1;
    Particle p;
    p.position = origin + dir * v * age + Vec3(0, -0.5f * gravity * age * age, 0);
    p.size = Lerp(startSize, endSize, t);
    p.colour = LerpColour(startColour, endColour, t);
    return p;
}

int ParticleEmitter::Collect(double time, float share, Particle* out, int capacity) const {
    const float age = static_cast<float>(time - startTime_);
    if (age < 0 || lifetime <= 0 || capacity <= 0) return 0;
    share = std::clamp(share, 0.0f, 1.0f);
    const Vec3 origin = transform().position();
    const Quat rotation = transform().rotation();
    int n = 0;
    // Rounded up, so a small burst survives thinning: 12 at a share of 0.25 leaves 3, and 1 leaves
    // 1.
    const int bursting = static_cast<int>(std::ceil(static_cast<float>(burst) * share));
    if (age < lifetime) {
        for (int i = 0; i < bursting && n < capacity; ++i)
            out[n++] = Make(static_cast<uint64_t>(i), age, origin, rotation);
    }
    const float r = rate * share;
    if (r <= 0) return n;
    // Particle k is born at (k + 0.5) / r: the ones alive are those born within a lifetime.
    const double last = loop ? age * r - 0.5 : std::min(age, duration) * r - 0.5;
    // With r = 10, lifetime 0.6 and a looping emitter of age 1, first is 4 and last 9.5, so
    // particles 4 to 9 are alive, born at 0.45 to 0.95.
    const double first = std::max(0.0, std::ceil((age - lifetime) * r - 0.5));
    for (double k = first; k <= last && n < capacity; k += 1) {
        const float born = static_cast<float>((k + 0.5) / r);
        // Drops a particle exactly one lifetime old, which the rounding of first can let in.
        if (age - born >= lifetime) continue;
        // The offset keeps these numbers clear of the burst's, which would otherwise fly in the
        // same directions.
        out[n++] = Make((1ull << 32) + static_cast<uint64_t>(k), age - born, origin, rotation);
    }
    return n;
}

}  // namespace tv
