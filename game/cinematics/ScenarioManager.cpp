#include "game/cinematics/ScenarioManager.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/characters/CharacterControl.h"
#include "game/services/ObjectPath.h"
#include "game/services/Peers.h"
#include "game/stage/EnemyManager.h"

namespace game {

TV_COMPONENT(ScenarioManager) {
    t.Field("Background", &ScenarioManager::Background);
    t.Field("TextBox", &ScenarioManager::TextBox);
    t.Field("StageBox", &ScenarioManager::StageBox);
    t.Field("StageBoxText", &ScenarioManager::StageBoxText);
    t.Field("Data", &ScenarioManager::Data);
    t.Field("isSkip", &ScenarioManager::isSkip);
}

namespace {

// The kind by its content name; a value content cannot write shows as its number.
std::string KindName(ScenarioType type) {
    const int number = static_cast<int>(type);
    if (const tv::EnumValue* e = tv::TypeOf<ScenarioType>().FindEnum(number)) return e->name;
    return std::to_string(number);
}

}  // namespace

void ScenarioManager::Start() {
    if (isSkip) {
        for (const ScenarioData& entry : Data)
            if (entry.Type == ScenarioType::End) StartRoutine(UpdateEnd(entry));
        return;
    }
    ShowBackground(true);
    for (const ScenarioData& entry : Data)
        StartEntry(entry);
}

void ScenarioManager::StartEntry(const ScenarioData& entry) {
    switch (entry.Type) {
        case ScenarioType::Move:
            StartRoutine(UpdateMove(entry));
            return;
        case ScenarioType::Text:
            StartRoutine(UpdateText(entry));
            return;
        case ScenarioType::Action:
            StartRoutine(UpdateAction(entry));
            return;
        case ScenarioType::End:
            StartRoutine(UpdateEnd(entry));
            return;
    }
    // A kind this game does not know plays nothing.
}

void ScenarioManager::ShowBackground(bool show) const {
    for (const tv::Ref<tv::Object>& ref : Background)
        if (tv::Object* decoration = ref.Get()) decoration->SetActive(show);
}

void ScenarioManager::ReportMissing(const char* field) const {
    const std::string path = ObjectPath(gameObject());
    tv::Log::ErrorOnce("ScenarioManager." + std::string(field) + ":" + path,
                       "[ScenarioManager] " + path + ": " + field + " is not set");
}

CharacterControl* ScenarioManager::CharacterOf(const ScenarioData& entry) const {
    const tv::Object* model = entry.Model.Get();
    CharacterControl* character = model ? model->GetComponent<CharacterControl>() : nullptr;
    if (!character) {
        // A script is checked by playing it: the entry is named by its kind and start time.
        const std::string what = model ? "Model " + model->name() + " has no CharacterControl"
                                       : std::string("Model is not set");
        tv::Log::Error("[ScenarioManager] {}: {} at {} s: {}", ObjectPath(gameObject()),
                       KindName(entry.Type), entry.TimeStart, what);
    }
    return character;
}

tv::Routine ScenarioManager::UpdateMove(ScenarioData entry) {
    co_await tv::Wait(entry.TimeStart);
    CharacterControl* character = CharacterOf(entry);
    if (!character) co_return;
    character->IsUpdate = false;
    character->AnimationRun();
    // The walk keeps the facing the model has: the script turns nobody.
    if (auto* tweens = world().GetSystem<tv::TweenSystem>())
        tweens->MoveTo(character->gameObject(), entry.MovePosition, entry.TimeRunnig,
                       tv::Ease::Linear, tv::TweenSpace::Local);
    else
        tv::Log::ErrorOnce("ScenarioManager:tweens", "[ScenarioManager] no tweens: nobody walks");
    co_await tv::Wait(entry.TimeRunnig);
    // The model may be gone by now (a zombie killed during the walk).
    if (CharacterControl* still =
            entry.Model ? entry.Model->GetComponent<CharacterControl>() : nullptr)
        still->AnimationIdle();
}

tv::Routine ScenarioManager::UpdateText(ScenarioData entry) {
    co_await tv::Wait(entry.TimeStart);
    tv::Object* box = TextBox.Get();
    if (!box) {
        ReportMissing("TextBox");
        co_return;
    }
    box->SetActive(true);
    if (tv::Text* text = box->GetComponentInChildren<tv::Text>())
        text->SetText(entry.Text);
    else
        tv::Log::ErrorOnce("ScenarioManager.TextBox.Text:" + ObjectPath(gameObject()),
                           "[ScenarioManager] " + ObjectPath(gameObject()) +
                               ": TextBox has no Text to show the speech");
    co_await tv::Wait(entry.TimeRunnig);
    // Overlapping speeches share the box: the first to end hides it.
    if (tv::Object* still = TextBox.Get()) still->SetActive(false);
}

tv::Routine ScenarioManager::UpdateAction(ScenarioData entry) {
    co_await tv::Wait(entry.TimeStart);
    CharacterControl* character = CharacterOf(entry);
    if (!character) co_return;
    character->IsUpdate = false;
    // The strike then plays out on the character's own timing, as a button press would.
    switch (entry.ActionType) {
        case MotionType::Action1:
            character->ClickAction1();
            break;
        case MotionType::Action2:
            character->ClickAction2();
            break;
        case MotionType::Action3:
            character->ClickAction3();
            break;
        default:
            break;
    }
}

tv::Routine ScenarioManager::UpdateEnd(ScenarioData entry) {
    co_await tv::Wait(entry.TimeStart);
    ShowBackground(false);
    // Without its hero the end still shows the title and releases the wave, so that the
    // stage can be played on.
    if (CharacterControl* character = CharacterOf(entry)) character->ScenarioEnd();
    if (tv::Object* box = StageBox.Get())
        box->SetActive(true);
    else
        ReportMissing("StageBox");
    if (tv::Text* title = StageBoxText.Get())
        title->SetText(entry.Text);
    else
        ReportMissing("StageBoxText");
    co_await tv::Wait(entry.TimeRunnig);
    if (tv::Object* box = StageBox.Get()) box->SetActive(false);
    ReleaseFirstWave(entry);
}

// Once per intro: a second release would send the first wave again and take the waves back
// to the first step, wherever the stage has got to by then.
void ScenarioManager::ReleaseFirstWave(const ScenarioData& entry) {
    if (waveReleased) {
        tv::Log::Warning("[ScenarioManager] {}: End at {} s: the first wave is out already",
                         ObjectPath(gameObject()), entry.TimeStart);
        return;
    }
    EnemyManager* waves = Peers::Required(EnemyManager::Instance, "ScenarioManager", "EnemyManager",
                                          "no wave is released");
    if (!waves) return;
    waveReleased = true;
    waves->StartEnemyCreate();
}

}  // namespace game
