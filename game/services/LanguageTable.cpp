/*
 * Turns the device's language, given as a name or a locale code, into one of the game's four text
 * codes.
 */
#include "game/services/LanguageTable.h"

#include "engine/app/DeviceLanguage.h"

namespace game {

std::string LanguageTable::DeviceLanguageName(std::string_view deviceLanguage) {
    if (deviceLanguage.empty()) return tv::DeviceLanguage::kUnknown;
    bool known = false;
    return tv::DeviceLanguage::Normalize(deviceLanguage, known);
}

std::string LanguageTable::CodeForDevice(std::string_view deviceLanguage) {
    // Normalising first lets one comparison serve both forms: "zh_TW" becomes "ChineseTraditional"
    // and gives CN, while "fr-FR" matches nothing and gives US.
    const std::string name = DeviceLanguageName(deviceLanguage);
    if (name == "Korean") return KR;
    if (name == "Japanese") return JP;
    // Both scripts read the one Chinese text the game has.
    if (name == "Chinese" || name == "ChineseSimplified" || name == "ChineseTraditional") return CN;
    return US;
}

}  // namespace game
