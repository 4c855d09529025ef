/*
 * Keeps one number, the graphics choice, in step in three places: the persistent store, the
 * renderer's quality level and the backgrounds of the choice buttons. Start reads the stored
 * choice and a press replaces it; both then go through SetGraphic, which repaints the buttons,
 * sets the quality and writes the choice back. A missing store, render setting or sprite list
 * stops only its own step, and the others still run.
 */
#include "game/menus/PopupSetting.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"
#include "engine/store/PersistentStore.h"
#include "engine/ui/Image.h"
#include "game/services/ObjectPath.h"
#include "game/services/Peers.h"
#include "game/services/SoundType.h"
#include "game/services/TzSoundManager.h"

namespace game {

TV_COMPONENT(PopupSetting) {
    t.Field("KeyGraphics", &PopupSetting::KeyGraphics);
    t.Field("Graphics", &PopupSetting::Graphics);
    t.Field("ButtonBG", &PopupSetting::ButtonBG);
    t.Field("Background", &PopupSetting::Background);
    t.Method("LoadGraphic", &PopupSetting::LoadGraphic);
    t.Method("SetGraphic", &PopupSetting::SetGraphic);
    t.Method("SaveGraphic", &PopupSetting::SaveGraphic);
    t.Method("UpdateGraphicButton", &PopupSetting::UpdateGraphicButton);
    t.Method("ClickGraphic", &PopupSetting::ClickGraphic);
    t.Method("ClickClose", &PopupSetting::ClickClose);
}

namespace {

tv::PersistentStore* StoreOf(const tv::World& world) {
    return Peers::Store(world, "PopupSetting:store",
                        "[PopupSetting] no persistent store: the graphics choice is not kept");
}

void PlayButton() {
    if (TzSoundManager* sound = Peers::Required(TzSoundManager::Instance, "PopupSetting",
                                                "TzSoundManager", "no button sound"))
        sound->PlaySound(SoundType::Button);
}

// What shows a button's state: its target graphic when that is an image, else the image on
// the button's own object.
tv::Image* BackgroundOf(const tv::Button& button) {
    // A cast of a null pointer gives null, so an unset target graphic falls back in the same way
    // as one of another type.
    if (auto* image = dynamic_cast<tv::Image*>(button.targetGraphic.Get())) return image;
    return button.gameObject().GetComponent<tv::Image>();
}

}  // namespace

int PopupSetting::QualityLevel(int32_t choice) {
    switch (choice) {
        case 0:
            return 1;
        case 1:
            return 3;
        case 2:
            return 5;
        default:
            return 1;
    }
}

void PopupSetting::Start() {
    // The load must come first: SetGraphic ends by storing setGraphic, so the other order would
    // write the field's default over the kept choice.
    LoadGraphic();
    SetGraphic();
}

void PopupSetting::LoadGraphic() {
    // A key holding a string (a damaged save) reads as absent and is repaired by the next
    // store.
    tv::PersistentStore* store = StoreOf(world());
    setGraphic = store ? store->GetInt(KeyGraphics, PersistentKeys::GraphicsDefault)
                       : PersistentKeys::GraphicsDefault;
}

void PopupSetting::SetGraphic() {
    UpdateGraphicButton();
    if (auto* render = world().GetSystem<tv::RenderSettings>())
        render->SetQualityLevel(QualityLevel(setGraphic));
    else
        tv::Log::ErrorOnce("PopupSetting:RenderSettings",
                           "[PopupSetting] no render settings: the quality is not applied");
    // Stores the choice, not the level: a choice of 2 sets level 5 but is kept as 2.
    SaveGraphic();
}

void PopupSetting::SaveGraphic() {
    if (tv::PersistentStore* store = StoreOf(world())) store->SetInt(KeyGraphics, setGraphic);
}

void PopupSetting::UpdateGraphicButton() {
    // Sprites 0 and 1 are both indexed below. With a shorter list the buttons keep the sprites
    // they have, and SetGraphic still goes on to the quality and the store.
    if (ButtonBG.size() < 2) {
        const std::string path = ObjectPath(gameObject());
        tv::Log::ErrorOnce(
            "PopupSetting.ButtonBG:" + path,
            "[PopupSetting] " + path + ": ButtonBG needs two sprites (unchosen, chosen)");
        return;
    }
    for (size_t i = 0; i < Graphics.size(); ++i) {
        const tv::Button* button = Graphics[i].Get();
        tv::Image* image = button ? BackgroundOf(*button) : nullptr;
        if (!image) continue;
        // A negative choice, or 3 with three buttons, matches no index, so every button gets the
        // unchosen sprite. The sign is tested before the cast because size_t cannot hold a
        // negative number.
        const bool chosen = setGraphic >= 0 && static_cast<size_t>(setGraphic) == i;
        image->sprite = ButtonBG[chosen ? 1 : 0];
    }
}

void PopupSetting::ClickGraphic(int set) {
    PlayButton();
    // Set before SetGraphic runs, since its steps read the field and take no argument.
    setGraphic = set;
    SetGraphic();
}

void PopupSetting::ClickClose() {
    PlayButton();
    if (tv::Object* panel = Background.Get())
        panel->SetActive(false);
    else
        tv::Log::ErrorOnce(
            "PopupSetting.Background:" + ObjectPath(gameObject()),
            "[PopupSetting] " + ObjectPath(gameObject()) + ": Background is not set");
}

}  // namespace game
