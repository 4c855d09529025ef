/*
 * Maps locale codes and typed names onto one set of language names. FromEnvironment passes the
 * chosen variable to FromLocale, which looks up the code and leaves Chinese to ChineseVariant.
 * Normalize compares whole names first and falls back on FromLocale, so a code works there as
 * well.
 */
#include "engine/app/DeviceLanguage.h"

#include <cctype>
#include <cstdlib>

namespace tv {

namespace {

struct LanguageCode {
    std::string_view code;  // ISO 639-1
    std::string_view name;
};

// Codes must be lower case, as FromLocale lowers its input before comparing. Several codes may
// share a name: bs, hr and sr all give SerboCroatian. FromLocale branches off before reaching zh,
// but Normalize needs that row to know "Chinese".
constexpr LanguageCode kLanguages[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},     {"be", "Belarusian"},    {"bg", "Bulgarian"},
    {"bs", "SerboCroatian"}, {"ca", "Catalan"},    {"cs", "Czech"},         {"da", "Danish"},
    {"de", "German"},        {"el", "Greek"},      {"en", "English"},       {"es", "Spanish"},
    {"et", "Estonian"},      {"eu", "Basque"},     {"fi", "Finnish"},       {"fo", "Faroese"},
    {"fr", "French"},        {"he", "Hebrew"},     {"hi", "Hindi"},         {"hr", "SerboCroatian"},
    {"hu", "Hungarian"},     {"id", "Indonesian"}, {"is", "Icelandic"},     {"it", "Italian"},
    {"ja", "Japanese"},      {"ko", "Korean"},     {"lt", "Lithuanian"},    {"lv", "Latvian"},
    {"nb", "Norwegian"},     {"nl", "Dutch"},      {"nn", "Norwegian"},     {"no", "Norwegian"},
    {"pl", "Polish"},        {"pt", "Portuguese"}, {"ro", "Romanian"},      {"ru", "Russian"},
    {"sk", "Slovak"},        {"sl", "Slovenian"},  {"sr", "SerboCroatian"}, {"sv", "Swedish"},
    {"th", "Thai"},          {"tr", "Turkish"},    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},
    {"zh", "Chinese"},
};

// Names that no row above holds. With "Unknown" among them, Normalize reports it as known when it
// is typed on purpose.
constexpr std::string_view kExtraNames[] = {"ChineseSimplified", "ChineseTraditional", "Unknown"};

// Letters only, lower case: "Simplified Chinese" and "chinese_simplified" meet here.
std::string Folded(std::string_view s) {
    std::string out;
    for (char c : s)
        if (std::isalpha(static_cast<unsigned char>(c)))
            out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return out;
}

// The result points into buffer and holds only until buffer changes.
std::string_view Lower2(std::string_view s, std::string& buffer) {
    buffer.clear();
    for (char c : s)
        buffer.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return buffer;
}

// Which script a Chinese locale writes: zh_CN, zh_SG and zh-Hans simplified; zh_TW, zh_HK,
// zh_MO and zh-Hant traditional.
std::string ChineseVariant(std::string_view rest) {
    std::string lower;
    Lower2(rest, lower);
    // A script may stand anywhere, but a region only at the start. So "Hans_HK" misses the HK test
    // and comes out simplified: a script named first outweighs the region.
    if (lower.find("hant") != std::string::npos || lower.find("tw") == 0 || lower.find("hk") == 0 ||
        lower.find("mo") == 0)
        return "ChineseTraditional";
    if (lower.find("hans") != std::string::npos || lower.find("cn") == 0 || lower.find("sg") == 0)
        return "ChineseSimplified";
    return "Chinese";
}

}  // namespace

std::string DeviceLanguage::FromLocale(std::string_view locale) {
    // LANGUAGE lists several, best first.
    locale = locale.substr(0, locale.find(':'));
    // "ko_KR.UTF-8" is cut at 2, leaving "ko". With no separator the whole text is the code, so a
    // bare "zh" has no rest and gives plain "Chinese".
    const size_t end = locale.find_first_of("_-.@");
    std::string buffer;
    const std::string_view code = Lower2(locale.substr(0, end), buffer);
    if (code == "zh") {
        const std::string_view rest =
            end == std::string_view::npos ? std::string_view{} : locale.substr(end + 1);
        return ChineseVariant(rest);
    }
    for (const LanguageCode& l : kLanguages)
        if (l.code == code) return std::string(l.name);
    return kUnknown;
}

std::string DeviceLanguage::FromEnvironment(const Getenv& getenv) {
    // The first non-empty variable decides alone: LC_ALL=C gives "Unknown" even if LANG names a
    // language.
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(var);
        if (value && *value) return FromLocale(value);
    }
    return kUnknown;
}

std::string DeviceLanguage::FromEnvironment() {
    return FromEnvironment([](const char* var) { return std::getenv(var); });
}

std::string DeviceLanguage::Normalize(std::string_view name, bool& known) {
    known = true;
    const std::string folded = Folded(name);
    for (const LanguageCode& l : kLanguages)
        if (Folded(l.name) == folded) return std::string(l.name);
    for (std::string_view extra : kExtraNames)
        if (Folded(extra) == folded) return std::string(extra);
    // Folding drops spaces and case but keeps the word order, so the swapped forms need lines of
    // their own.
    if (folded == "simplifiedchinese") return "ChineseSimplified";
    if (folded == "traditionalchinese") return "ChineseTraditional";
    const std::string fromLocale = FromLocale(name);
    if (fromLocale != kUnknown) return fromLocale;
    known = false;
    return std::string(name);
}

}  // namespace tv
