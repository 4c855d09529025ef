#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tv {

// The device's language by name ("Korean", "ChineseSimplified", "English"), as the game's
// language detection expects it.
class DeviceLanguage {
public:
    using Getenv = std::function<const char*(const char*)>;

    // The system's preferred locale: the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG
    // that is set. "Unknown" when none names a language.
    static std::string FromEnvironment(const Getenv& getenv);
    static std::string FromEnvironment();
    // "ko_KR.UTF-8", "zh_TW", "ja", "C" -> "Korean", "ChineseTraditional", "Japanese",
    // "Unknown".
    static std::string FromLocale(std::string_view locale);
    // A name as given on the command line: a known name in any case and spacing
    // ("simplified chinese") or a locale code gives the proper name; anything else is kept
    // as it is and known is false.
    static std::string Normalize(std::string_view name, bool& known);

    static constexpr const char* kUnknown = "Unknown";
};

}  // namespace tv
