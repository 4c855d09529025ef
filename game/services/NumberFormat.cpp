/*
 * Writes whole numbers with grouped digits and works out the separator to group them with. The
 * separator is cached for the whole process: GroupSeparator fills the cache on first use,
 * SetCulture replaces it, and the one-argument N0 reads it.
 */
#include "game/services/NumberFormat.h"

#include <cstdlib>
#include <locale>
#include <optional>
#include <stdexcept>

namespace game {

namespace {

// The first variable that is set and not empty wins. With none, the empty result leads
// GroupSeparatorOf to the comma.
std::string EnvironmentLocale() {
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return {};
}

// Encodes one code point as one to four bytes: U+202F takes the three-byte branch and becomes E2
// 80 AF.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// An empty optional means that no separator has been worked out yet.
std::optional<std::string>& CurrentSeparator() {
    static std::optional<std::string> separator;
    return separator;
}

}  // namespace

std::string NumberFormat::GroupSeparatorOf(std::string_view localeName) {
    if (localeName.empty() || localeName == "C" || localeName == "POSIX")
        return kInvariantSeparator;
    // std::locale throws for a name it cannot resolve, and the handler turns that into the comma.
    try {
        // The wide facet gives the separator as one character whatever the locale's
        // encoding (a narrow no-break space is three bytes in UTF-8).
        const std::locale locale{std::string(localeName)};
        const auto& punct = std::use_facet<std::numpunct<wchar_t>>(locale);
        // A locale that does not group digits still gets a comma here.
        if (punct.grouping().empty()) return kInvariantSeparator;
        std::string out;
        AppendUtf8(out, static_cast<char32_t>(punct.thousands_sep()));
        return out;
    } catch (const std::exception&) {
        return kInvariantSeparator;
    }
}

const std::string& NumberFormat::GroupSeparator() {
    auto& separator = CurrentSeparator();
    if (!separator) separator = GroupSeparatorOf(EnvironmentLocale());
    return *separator;
}

void NumberFormat::SetCulture(std::string_view localeName) {
    CurrentSeparator() = GroupSeparatorOf(localeName.empty() ? EnvironmentLocale() : localeName);
}

std::string NumberFormat::N0(int64_t value) {
    return N0(value, GroupSeparator());
}

std::string NumberFormat::N0(int64_t value, std::string_view groupSeparator) {
    // Through the magnitude as unsigned, so that the lowest value has one too.
    const bool negative = value < 0;
    // Unsigned subtraction wraps, so the lowest value yields 9223372036854775808, where negating
    // it as signed would overflow.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 * groupSeparator.size() + 1);
    if (negative) out += '-';
    for (size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in where the digits left are a multiple of three: 1234567 gets one at i
        // = 1 and i = 4, giving 1,234,567. The test for i > 0 keeps 123456 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += groupSeparator;
        out += digits[i];
    }
    return out;
}

}  // namespace game
