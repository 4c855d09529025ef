#pragma once

#include <string>
#include <string_view>

namespace game {

// The four languages the game is written in, by the codes that the store keeps and the
// localised texts compare against. Every other language falls back to English.
class LanguageTable {
public:
    static constexpr const char* US = "US";
    static constexpr const char* KR = "KR";
    static constexpr const char* JP = "JP";
    static constexpr const char* CN = "CN";

    // The device language by name ("Korean", "ChineseTraditional", any other language's
    // English name) or by locale code ("ko_KR", "zh_TW", "fr-FR").
    static std::string CodeForDevice(std::string_view deviceLanguage);
    // The language's name as the engine spells it: "ko_KR" gives "Korean".
    static std::string DeviceLanguageName(std::string_view deviceLanguage);
};

}  // namespace game
