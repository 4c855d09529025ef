#pragma once

#include <cstddef>
#include <string_view>

namespace tv {

// Shown in place of bytes that are not UTF-8: a damaged save or a bad content string still
// draws, one box per bad byte.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point that starts at `index`, moving `index` past it. Malformed or truncated
// sequences, overlong forms and surrogates give kReplacementCharacter for one byte.
char32_t NextCodePoint(std::string_view text, size_t& index);

// Full-width scripts (Hangul, kana, CJK ideographs, full-width forms): a line may break
// before or after any of them, and they take about a square em.
bool IsWideCodePoint(char32_t c);

}  // namespace tv
