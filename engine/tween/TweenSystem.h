#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/EnumBuilder.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldSystem.h"
#include "engine/tween/Ease.h"

namespace tv {

class Object;

enum class TweenSpace { World, Local };
void DescribeEnum(EnumBuilder& e, TweenSpace*);

// A ticket for one tween; it reads as not running once the tween has ended, been cancelled or
// been replaced.
struct TweenHandle {
    uint32_t slot = std::numeric_limits<uint32_t>::max();
    uint32_t generation = 0;
};

// Moves and scale shakes of objects, advanced in the tween phase on scaled game time (so they
// stand still while the game is paused). A tween created during a frame starts counting from
// that frame's time and lands exactly on its end value in the first frame at least its duration
// later. A tween ends with its object. Tweens live in a pool that grows only when full.
class TweenSystem : public WorldSystem {
public:
    static constexpr size_t kDefaultCapacity = 128;
    // Bounces per second of a scale shake.
    static constexpr double kShakeFrequency = 10;

    explicit TweenSystem(World& world, size_t capacity = kDefaultCapacity);

    // Moves the object from where it is now to `target` (a world position, or a local one
    // relative to its parent), then calls onComplete. A new move of the same object replaces
    // the one it had, which then never completes.
    TweenHandle MoveTo(Object& object, const Vec3& target, float duration, Ease ease = Ease::Linear,
                       TweenSpace space = TweenSpace::World, std::function<void()> onComplete = {});
    // Bounces the object's local scale outward by up to `amplitude` per axis, dying away over
    // `duration`, and puts back its own scale at the end. Shaking an object that is already
    // shaking starts over from the scale it had before the first shake.
    TweenHandle ShakeScale(Object& object, const Vec3& amplitude, float duration);

    // Ends the object's tweens where they are, except that a shake puts its scale back.
    // No onComplete runs.
    void Cancel(Object& object);
    void Cancel(TweenHandle handle);
    bool IsRunning(TweenHandle handle) const;
    bool IsTweening(const Object& object) const;
    size_t activeCount() const { return active_; }
    size_t capacity() const { return slots_.size(); }

    void OnTweenPhase() override;

private:
    enum class Kind : uint8_t { Move, Shake };
    struct Tween {
        Ref<Transform> target;
        std::function<void()> onComplete;
        Vec3 from{0, 0, 0};  // a move's start; a shake's own scale
        Vec3 to{0, 0, 0};    // a move's target; a shake's amplitude
        double start = 0;
        float duration = 0;
        uint32_t generation = 0;
        Kind kind = Kind::Move;
        Ease ease = Ease::Linear;
        TweenSpace space = TweenSpace::World;
        bool active = false;
    };

    uint32_t Acquire();
    void Release(uint32_t slot);
    void Stop(uint32_t slot);
    // The running tween of this kind on this transform, or -1.
    int64_t Find(Kind kind, const Transform& t) const;
    TweenHandle Handle(uint32_t slot) const { return {slot, slots_[slot].generation}; }
    void Apply(Tween& tween, Transform& t, double elapsed, bool done) const;

    std::vector<Tween> slots_;
    std::vector<uint32_t> free_;
    size_t active_ = 0;
};

}  // namespace tv
