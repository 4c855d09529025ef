#include "game/characters/PlayerUI.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/CapsuleVolume.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Widget.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/EnemyBarStack.h"

namespace game {

// The target and its anchor are set by the zombie that makes the bar.
TV_COMPONENT(PlayerUI) {
    t.Field("playerHealthSlider", &PlayerUI::playerHealthSlider);
    t.Field("characterContorllerHeight", &PlayerUI::characterContorllerHeight);
    t.Field("ImageBar", &PlayerUI::ImageBar);
    t.Field("screenOffset", &PlayerUI::screenOffset);
    t.Method("Show", &PlayerUI::Show);
}

namespace {

// The height of the capsule the zombie stands in, if it has one.
bool CapsuleHeight(const tv::Object& character, float& height) {
    if (const auto* capsule = character.GetComponent<tv::CapsuleVolume>()) {
        height = capsule->height;
        return true;
    }
    if (const auto* mover = character.GetComponent<tv::CapsuleMover>()) {
        height = mover->height;
        return true;
    }
    return false;
}

}  // namespace

void PlayerUI::Awake() {
    widget = GetComponent<tv::Widget>();
    tv::Object* canvas = world().Find("Canvas");
    if (!canvas) {
        tv::Log::ErrorOnce("PlayerUI:Canvas",
                           "[PlayerUI] Awake - no object named Canvas: the bar stays off screen");
        return;
    }
    // Keep the bar's own layout: its place on screen is set every frame anyway.
    transform().SetParent(&canvas->transform(), false);
    stack_ = &EnemyBarStack::On(*canvas);
    if (tv::Object* shown = ImageBar.Get())
        if (const auto* look = shown->GetComponent<tv::Widget>())
            imageBarRest_ = look->anchoredPosition;
}

void PlayerUI::SetTarget(CharacterControl* character) {
    if (!character) {
        tv::Log::Error(
            "<Color=Red><a>Missing</a></Color> PlayMakerManager target for PlayerUI.SetTarget.");
        return;
    }
    target = character;
    targetTransform = &character->transform();
    if (!CapsuleHeight(character->gameObject(), characterContorllerHeight))
        characterContorllerHeight = kDefaultHeight;
    Show(false);
}

void PlayerUI::Show(bool isShow) {
    if (tv::Object* bar = ImageBar.Get()) bar->SetActive(isShow);
}

void PlayerUI::Update() {
    const CharacterControl* zombie = target.Get();
    if (!zombie) {
        world().Destroy(&gameObject());
        return;
    }
    // Before its zombie's first frame there is no full mark to measure against.
    if (tv::Slider* slider = playerHealthSlider.Get(); slider && zombie->initEnegy > 0)
        slider->SetValue(static_cast<float>(zombie->Enegy) / static_cast<float>(zombie->initEnegy));
}

void PlayerUI::LateUpdate() {
    const tv::Transform* zombie = targetTransform.Get();
    if (!zombie) return;
    targetPosition = zombie->position() + tv::Vec3{0, characterContorllerHeight, 0};
    const tv::Camera* camera = tv::Camera::Main(world());
    tv::Widget* bar = widget.Get();
    if (!camera || !bar) return;
    const tv::Vec3 screen = camera->WorldToScreenPoint(targetPosition) + screenOffset;
    bar->SetScreenPosition({screen.x, screen.y});
    Unstack();
}

// The bar's object stays on its anchor; only what shows of it is lifted clear of the bars
// already shown this frame.
void PlayerUI::Unstack() {
    tv::Object* shown = ImageBar.Get();
    EnemyBarStack* stack = stack_.Get();
    if (!shown || !shown->activeSelf() || !stack) return;
    auto* look = shown->GetComponent<tv::Widget>();
    if (!look) return;
    look->anchoredPosition = imageBarRest_;
    const float lift = stack->Place(look->canvasRect());
    look->anchoredPosition.y = imageBarRest_.y + lift;
}

}  // namespace game
