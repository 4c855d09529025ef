#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {
class ModelPart;
class Transform;
}  // namespace tv

namespace game {

class CharacterControl;

// How a struck fighter shows the blow: his model flashes white and is knocked back a step,
// then settles. Only the model child moves; the fighter's own position, which the fight
// reads, stays where it is. A blow of the hero also shakes the camera by its weight and
// counts in the combo.
class HitReaction : public tv::Component {
public:
    tv::Ref<tv::Transform> Model;  // the child that carries the parts
    float FlashSeconds = 0.12f;
    float RecoilSeconds = 0.22f;
    float RecoilDistance = 0.28f;  // at the peak, away from the blow

    // Blows sorted by the weight they land with, for the shake.
    enum class Weight { Sword, Kick, Finisher, Special };
    // The weight of the hero's move that the animator state plays.
    static Weight WeightOf(std::string_view heroState);
    // How far the camera turns at the start of the shake of a blow of that weight.
    static float ShakeDegrees(Weight weight);

    void Start() override;
    void Update() override;
    void OnDisable() override;

    void Strike();

private:
    void Flash(float amount);
    void EndFlash();
    void Shake(bool heroStruck);
    tv::Vec3 AwayFromBlow() const;

    tv::Ref<CharacterControl> control_;
    std::vector<tv::ModelPart*> parts_;
    std::vector<tv::Color> colours_;
    tv::Vec3 modelRest_{0, 0, 0};
    tv::Vec3 away_{0, 0, 0};
    tv::Vec3 recoil_{0, 0, 0};
    float flashLeft_ = 0;
    bool flashOn_ = false;
    float recoilAge_ = -1;  // below 0: at rest
};

}  // namespace game
