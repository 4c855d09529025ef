#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/anim/PartPose.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace tv {

// Plays a controller file on the parts of a model. The character's code sets named
// parameters; once a frame (the tween phase, after Update and the due routines) the rules
// choose a state, the animator cross-fades into it, advances its clip and poses the parts.
// While applyRootMotion is on, the clip's root velocity moves the character: through its
// CapsuleMover when it has an enabled one, else by its transform.
class Animator : public Component {
public:
    // Content fields.
    std::string states;  // the controller file, relative to the content root
    float speed = 1;     // playback rate of clips and fades; 0 freezes the pose (below 0 as 0)
    bool applyRootMotion = false;
    // The object root motion moves; empty for the animator's own. A model on a child of the
    // character names the character's root ("#" in a template), so that the capsule and the
    // volumes go where the animation takes the model.
    Ref<Transform> rootMotionTarget;

    // Names the file does not declare, or of the other kind, are reported once and ignored.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    struct StateInfo {
        std::string_view name;     // empty until the first frame the animator plays
        float normalizedTime = 0;  // 0 at the start of the clip, 1 at its end; laps add 1 each
        bool fading = false;       // still cross-fading into this state
    };
    // The state being played: during a cross-fade, the one fading in.
    StateInfo currentState() const;
    // The controller in use; null before the first use, and for a missing or bad file.
    const AnimationController* controller() const { return controller_.get(); }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // One frame of deltaTime scaled game seconds; the library calls it in the tween phase.
    void Tick(float deltaTime);

private:
    friend class AnimationLibrary;

    bool Bind();
    bool BindConst() const;
    void BindParts();
    void ResolveMissingParts();
    int Parameter(std::string_view name, AnimParameterKind kind, const char* call) const;
    bool Holds(const AnimRule& rule) const;
    int Choose();
    void ReleaseSpent();
    bool FinishedOnce() const;
    void Enter(int state, bool fade);
    Vec3 Advance(float step);
    void MoveBy(const Vec3& localDelta);
    void Pose();
    void Register();
    std::string ObjectPath() const;

    std::shared_ptr<const AnimationController> controller_;
    std::string boundStates_;  // the `states` the controller was bound for
    bool bindTried_ = false;
    std::vector<int> values_;  // per parameter; bools as 0 and 1

    std::vector<Ref<Transform>> parts_;
    std::vector<PartPose> rest_;  // each part's pose when it was bound
    std::vector<PartPose> pose_;  // what was last written
    std::vector<PartPose> from_;  // the pose a cross-fade started from

    // One-shot states that have played and wait for their rules to let go.
    std::vector<uint8_t> spent_;
    std::vector<uint32_t> demanded_;  // the choice serial in which a rule last asked for it
    uint32_t chooseSerial_ = 0;
    int spentCount_ = 0;

    int state_ = -1;
    float time_ = 0;  // seconds into the state's clip
    int laps_ = 0;
    bool fading_ = false;
    float fadeElapsed_ = 0;
    float fadeDuration_ = 0;
    Vec3 velocity_{0, 0, 0};  // root velocity, blended through fades
    Vec3 fromVelocity_{0, 0, 0};
    bool snap_ = true;   // the first frame after enabling shows the chosen state at once
    bool dirty_ = true;  // the pose must be written again

    int libraryIndex_ = -1;
};

}  // namespace tv
