/*
 * Converts between Key values and their names, in both directions. kNames is indexed by the
 * numeric value of Key, so KeyName is a lookup and KeyFromName a linear search whose index is the
 * answer. Extra spellings live in kAliases, which is consulted second and only for reading:
 * KeyName never looks there.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>

namespace tv {

namespace {

// The order must match the enum: "Escape" sits at index 49 and so names the Key with value 49. Too
// many strings fail to compile, but too few leave empty names at the end.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kNames = {
    "Unknown",   "A",          "B",      "C",      "D",           "E",
    "F",         "G",          "H",      "I",      "J",           "K",
    "L",         "M",          "N",      "O",      "P",           "Q",
    "R",         "S",          "T",      "U",      "V",           "W",
    "X",         "Y",          "Z",      "0",      "1",           "2",
    "3",         "4",          "5",      "6",      "7",           "8",
    "9",         "F1",         "F2",     "F3",     "F4",          "F5",
    "F6",        "F7",         "F8",     "F9",     "F10",         "F11",
    "F12",       "Escape",     "Return", "Space",  "Tab",         "Backspace",
    "Delete",    "Insert",     "Home",   "End",    "PageUp",      "PageDown",
    "Left",      "Right",      "Up",     "Down",   "Semicolon",   "Comma",
    "Period",    "Slash",      "Minus",  "Equals", "LeftBracket", "RightBracket",
    "Backslash", "Apostrophe", "Grave",  "LShift", "RShift",      "LCtrl",
    "RCtrl",     "LAlt",       "RAlt",
};

struct Alias {
    std::string_view name;
    Key key;
};

constexpr Alias kAliases[] = {
    {";", Key::Semicolon},     {",", Key::Comma},           {".", Key::Period},
    {"/", Key::Slash},         {"-", Key::Minus},           {"=", Key::Equals},
    {"[", Key::LeftBracket},   {"]", Key::RightBracket},    {"\\", Key::Backslash},
    {"'", Key::Apostrophe},    {"`", Key::Grave},           {"Enter", Key::Return},
    {"Esc", Key::Escape},      {"Left Shift", Key::LShift}, {"Right Shift", Key::RShift},
    {"Left Ctrl", Key::LCtrl}, {"Right Ctrl", Key::RCtrl},  {"Left Alt", Key::LAlt},
    {"Right Alt", Key::RAlt},  {"Page Up", Key::PageUp},    {"Page Down", Key::PageDown},
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, and a plain char can be
        // negative for non-ASCII bytes.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

std::string_view KeyName(Key key) {
    const auto i = static_cast<size_t>(key);
    // A value out of range, including a negative one wrapped by the cast, is named "Unknown".
    return i < kNames.size() ? kNames[i] : kNames[0];
}

Key KeyFromName(std::string_view name) {
    for (size_t i = 1; i < kNames.size(); ++i)
        if (SameIgnoringCase(kNames[i], name)) return static_cast<Key>(i);
    // "esc" matches no entry of kNames and is found here as Key::Escape.
    for (const Alias& a : kAliases)
        if (SameIgnoringCase(a.name, name)) return a.key;
    return Key::Unknown;
}

}  // namespace tv
