/*
 * Keeps a running total in memory, shows it in a text and exchanges it with the persistent store
 * under one key. Loading and saving both go through Store() and Key(), so they meet at the same
 * entry, and both carry on without a store. AddScore changes only the memory and the text, so a
 * LoadScore that runs before SaveScore discards the gains made since the last save.
 */
#include "game/stage/ScoreManager.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/PersistentStore.h"
#include "engine/tween/TweenSystem.h"
#include "game/platform/GooglePlayServiceManager.h"
#include "game/services/CommonFunc.h"
#include "game/services/NumberFormat.h"
#include "game/services/Peers.h"
#include "game/services/PersistentKeys.h"

namespace game {

TV_COMPONENT(ScoreManager) {
    t.Field("ScoreNumber", &ScoreManager::ScoreNumber);
    t.Field("scoreEffect", &ScoreManager::scoreEffect);
    t.Method("AddScore", &ScoreManager::AddScore);
    t.Method("LoadScore", &ScoreManager::LoadScore);
    t.Method("SaveScore", &ScoreManager::SaveScore);
    t.Method("ResetSaveScore", &ScoreManager::ResetSaveScore);
    t.Method("RecordCenter", &ScoreManager::RecordCenter);
}

void ScoreManager::Awake() {
    Instance = this;
}

void ScoreManager::Start() {
    LoadScore();
}

tv::PersistentStore* ScoreManager::Store() const {
    return Peers::Store(world(), "ScoreManager:store",
                        "[ScoreManager] no persistent store: the score is not kept");
}

// The fallback is static because a reference to it is returned and has to outlive the call.
const std::string& ScoreManager::Key() const {
    // A scene without the settings store still keeps the score under its usual key.
    static const std::string fallback = PersistentKeys::SaveScore;
    return CommonFunc::Instance ? CommonFunc::Instance->KeySaveScore : fallback;
}

void ScoreManager::ShowScore() {
    if (tv::Text* text = ScoreNumber.Get()) text->SetText(NumberFormat::N0(score));
}

void ScoreManager::LoadScore() {
    tv::PersistentStore* store = Store();
    if (store && store->HasKey(Key())) {
        score = store->GetInt(Key());
        ShowScore();
        return;
    }
    // The text keeps what the scene shows until the first gain.
    score = 0;
    // Stores the zero as well, so that a later load starts from a stored number; without a store
    // only the member is reset.
    SaveScore();
}

void ScoreManager::AddScore(int value) {
    // Held at the ends of the range instead of wrapping round to a negative score.
    const int64_t sum = static_cast<int64_t>(score) + value;
    // The sum is taken in 64 bits, where two 32-bit numbers cannot overflow: 2147483600 + 100
    // gives 2147483700, which is then held at 2147483647.
    score = static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
    tv::Text* text = ScoreNumber.Get();
    // The gain is already counted here; without a text only the display and the bounce are left
    // out.
    if (!text) return;
    ShowScore();
    if (auto* tweens = world().GetSystem<tv::TweenSystem>())
        tweens->ShakeScale(text->gameObject(), scoreEffect, kShakeSeconds);
}

void ScoreManager::SaveScore() {
    if (tv::PersistentStore* store = Store()) store->SetInt(Key(), score);
}

void ScoreManager::ResetSaveScore() {
    score = 0;
    SaveScore();
}

void ScoreManager::RecordCenter() {
    tv::Log::Warning("[ScoreManager] RecordCenter: {}", score);
    GooglePlayServiceManager* board = GooglePlayServiceManager::Instance.Get();
    if (!board) {
        tv::Log::Error("[ScoreManager] RecordCenter Error: no GooglePlayServiceManager is alive");
        return;
    }
    // A failed submit ends as a log line: a standard exception does not reach the caller, and the
    // score stays as it was.
    try {
        board->Submit(score);
    } catch (const std::exception& e) {
        tv::Log::Error("[ScoreManager] RecordCenter Error: {}", e.what());
    }
}

}  // namespace game
