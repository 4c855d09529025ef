#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/services/LanguageTable.h"
#include "game/services/PersistentKeys.h"

namespace tv {
class PersistentStore;
}

namespace game {

// The game's settings store: the names of the keys several components share, the current
// language, and the language-change event the localised texts listen to. One lives for the
// whole run, from the boot scene on.
class CommonFunc : public tv::Component {
public:
    static inline tv::Ref<CommonFunc> Instance;

    std::string KeyClearStage = PersistentKeys::ClearStage;
    std::string KeyLanguage = PersistentKeys::Language;
    std::string KeySaveScore = PersistentKeys::SaveScore;
    std::string KeyEnegy = PersistentKeys::Enegy;
    std::string CurrentLang = LanguageTable::US;

    // Raised with the language code the player picked.
    static inline tv::Event<const std::string&> OnChangeLang;

    void Awake() override;

    void LoadLanguage();
    void SaveLanguage(const std::string& lang);
    void EventChangeLang(const std::string& lang);
    void SaveClearStage(int stage);
    int GetClearStage();

private:
    // The run's persistent store, or null (logged once) when the world has none.
    tv::PersistentStore* Store() const;
    void DetectLanguage(tv::PersistentStore* store);
};

}  // namespace game
