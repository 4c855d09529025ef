#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {
class Object;
class Slider;
class Transform;
class Widget;
}  // namespace tv

namespace game {

class CharacterControl;
class EnemyBarStack;

// A zombie's floating health bar: a widget on the screen canvas that follows its zombie just
// above the head, shows the energy left and is visible only while the zombie reels from a hit.
// It goes away by itself once its zombie is gone.
class PlayerUI : public tv::Component {
public:
    tv::Ref<tv::Slider> playerHealthSlider;
    tv::Ref<CharacterControl> target;
    float characterContorllerHeight = 0;
    tv::Ref<tv::Transform> targetTransform;
    tv::Vec3 targetPosition{0, 0, 0};
    tv::Ref<tv::Object> ImageBar;     // the visible part, shown and hidden as a whole
    tv::Vec3 screenOffset{0, 30, 0};  // screen pixels from the anchor's screen point

    // Anchor height for a zombie without a capsule to measure.
    static constexpr float kDefaultHeight = 1.5f;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    void SetTarget(CharacterControl* character);
    void Show(bool isShow);

private:
    void Unstack();

    tv::Ref<tv::Widget> widget;  // what is moved across the screen
    tv::Ref<EnemyBarStack> stack_;
    tv::Vec2 imageBarRest_{0, 0};
};

}  // namespace game
