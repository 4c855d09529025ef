#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// Whole numbers as the player reads them on screen: digits grouped in threes with the group
// separator of the player's culture, no decimals (the score's "N0" display). Without a
// culture, or with one this machine has no data for, the separator is a comma.
class NumberFormat {
public:
    static constexpr const char* kInvariantSeparator = ",";

    // In the current culture.
    static std::string N0(int64_t value);
    static std::string N0(int64_t value, std::string_view groupSeparator);

    // The current culture's separator (UTF-8). The culture is the one set, else the
    // process's numeric locale (LC_ALL, then LC_NUMERIC, then LANG), read once.
    static const std::string& GroupSeparator();
    // Replaces the current culture by a locale name ("de_DE.UTF-8"); an empty name goes
    // back to the process's locale.
    static void SetCulture(std::string_view localeName);

    // The separator of a locale name: a comma for "", "C", "POSIX" and unknown locales.
    static std::string GroupSeparatorOf(std::string_view localeName);
};

}  // namespace game
