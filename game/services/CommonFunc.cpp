#include "game/services/CommonFunc.h"

#include <optional>

#include "engine/app/AppInfo.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/PersistentStore.h"
#include "game/services/Peers.h"

namespace game {

TV_COMPONENT(CommonFunc) {
    t.Field("KeyClearStage", &CommonFunc::KeyClearStage);
    t.Field("KeyLanguage", &CommonFunc::KeyLanguage);
    t.Field("KeySaveScore", &CommonFunc::KeySaveScore);
    t.Field("KeyEnegy", &CommonFunc::KeyEnegy);
    t.Method("EventChangeLang", &CommonFunc::EventChangeLang);
    t.Method("SaveLanguage", &CommonFunc::SaveLanguage);
    t.Method("SaveClearStage", &CommonFunc::SaveClearStage);
}

void CommonFunc::Awake() {
    if (!Instance) {
        Instance = this;
        gameObject().DontDestroyOnLoad();
        LoadLanguage();
        return;
    }
    // A scene the run comes back to may carry its own copy; the store the run began with
    // stays. The copy's whole object goes at once, so nothing else on it wakes either.
    world().DestroyNow(&gameObject());
}

tv::PersistentStore* CommonFunc::Store() const {
    return Peers::Store(world(), "CommonFunc.store",
                        "[CommonFunc] no persistent store: settings are not kept this run");
}

void CommonFunc::LoadLanguage() {
    tv::PersistentStore* store = Store();
    const auto stored = store ? store->Find(KeyLanguage) : std::nullopt;
    // A key holding a number is a damaged save, not a language: detect again and repair it.
    if (stored && stored->kind == tv::StoreKind::String) {
        CurrentLang = stored->stringValue;
        return;
    }
    DetectLanguage(store);
}

void CommonFunc::DetectLanguage(tv::PersistentStore* store) {
    const auto* app = world().GetSystem<tv::AppInfo>();
    const std::string device = app ? app->deviceLanguage() : std::string();
    const std::string name = LanguageTable::DeviceLanguageName(device);
    tv::Log::Warning("[CommonFunc] LoadLanguage - no stored language, device language: {}", name);
    CurrentLang = LanguageTable::CodeForDevice(name);
    if (store) store->SetString(KeyLanguage, CurrentLang);
}

void CommonFunc::SaveLanguage(const std::string& lang) {
    CurrentLang = lang;
    if (tv::PersistentStore* store = Store()) store->SetString(KeyLanguage, CurrentLang);
}

void CommonFunc::EventChangeLang(const std::string& lang) {
    // The texts own the switch: with none listening, a pick changes nothing. The copy keeps
    // the code steady for every handler even when lang is CurrentLang itself.
    const std::string code = lang;
    OnChangeLang.Raise(code);
}

void CommonFunc::SaveClearStage(int stage) {
    if (tv::PersistentStore* store = Store()) store->SetInt(KeyClearStage, stage == 10 ? 1 : stage);
}

int CommonFunc::GetClearStage() {
    tv::PersistentStore* store = Store();
    return store ? store->GetInt(KeyClearStage, 0) : 0;
}

}  // namespace game
