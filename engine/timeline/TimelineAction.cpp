/*
 * Gives content the names of the action kinds and the fields of an action, and gives log messages
 * the name of a kind. The names stand both in DescribeEnum and in the switch, so a new kind has to
 * be added to each.
 */
#include "engine/timeline/TimelineAction.h"

#include "engine/core/Object.h"

namespace tv {

void DescribeEnum(EnumBuilder& e, TimelineActionKind*) {
    // In the order of the enum: content names and Log messages share this list.
    e.Values({"Activate", "Move", "AnimatorBool", "AnimatorInt", "PlaySound", "Call"});
}

const char* TimelineActionKindName(TimelineActionKind kind) {
    switch (kind) {
        case TimelineActionKind::Activate:
            return "Activate";
        case TimelineActionKind::Move:
            return "Move";
        case TimelineActionKind::AnimatorBool:
            return "AnimatorBool";
        case TimelineActionKind::AnimatorInt:
            return "AnimatorInt";
        case TimelineActionKind::PlaySound:
            return "PlaySound";
        case TimelineActionKind::Call:
            return "Call";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "?";
}

// One flat list serves every kind, and Timeline::Execute reads just the fields its kind needs:
// PlaySound uses player and clip, while Move uses transform, position, duration and ease.
void TimelineAction::Describe(StructBuilder<TimelineAction>& s) {
    s.Field("time", &TimelineAction::time);
    s.Field("kind", &TimelineAction::kind);
    s.Field("object", &TimelineAction::object);
    s.Field("active", &TimelineAction::active);
    s.Field("transform", &TimelineAction::transform);
    s.Field("position", &TimelineAction::position);
    s.Field("duration", &TimelineAction::duration);
    s.Field("ease", &TimelineAction::ease);
    s.Field("animator", &TimelineAction::animator);
    s.Field("parameter", &TimelineAction::parameter);
    s.Field("boolValue", &TimelineAction::boolValue);
    s.Field("intValue", &TimelineAction::intValue);
    s.Field("player", &TimelineAction::player);
    s.Field("clip", &TimelineAction::clip);
    s.Field("call", &TimelineAction::call);
}

}  // namespace tv
