#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Math.h"
#include "engine/core/MethodBinding.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/tween/Ease.h"

namespace tv {

class Object;

enum class TimelineActionKind { Activate, Move, AnimatorBool, AnimatorInt, PlaySound, Call };
void DescribeEnum(EnumBuilder& e, TimelineActionKind*);
const char* TimelineActionKindName(TimelineActionKind kind);

// One step of a cut-scene. Only the fields of its kind are read:
//   Activate      object, active
//   Move          transform, position (world), duration, ease
//   AnimatorBool  animator, parameter, boolValue
//   AnimatorInt   animator, parameter, intValue
//   PlaySound     player, clip (empty: the player's own clip)
//   Call          call
struct TimelineAction {
    float time = 0;  // seconds of game time after the timeline starts
    TimelineActionKind kind = TimelineActionKind::Activate;

    Ref<Object> object;
    bool active = true;

    Ref<Transform> transform;
    Vec3 position{0, 0, 0};
    float duration = 0;
    Ease ease = Ease::Linear;

    Ref<Animator> animator;
    std::string parameter;
    bool boolValue = false;
    int intValue = 0;

    Ref<AudioPlayer> player;
    std::string clip;

    MethodBinding call;

    static void Describe(StructBuilder<TimelineAction>& s);
};

}  // namespace tv
