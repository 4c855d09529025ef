#include "engine/ui/Utf8.h"

namespace tv {

// Bytes in the sequence that this lead byte starts; 0 for a byte that cannot lead.
static size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

char32_t NextCodePoint(std::string_view text, size_t& index) {
    static constexpr unsigned char kLeadBits[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    // The smallest value that needs this many bytes: anything less is an overlong form.
    static constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
    const auto lead = static_cast<unsigned char>(text[index]);
    const size_t length = SequenceLength(lead);
    if (length == 0 || index + length > text.size()) {
        ++index;
        return kReplacementCharacter;
    }
    char32_t c = lead & kLeadBits[length];
    for (size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(text[index + k]);
        if ((b & 0xC0) != 0x80) {
            ++index;
            return kReplacementCharacter;
        }
        c = (c << 6) | (b & 0x3F);
    }
    if (c < kLeast[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++index;
        return kReplacementCharacter;
    }
    index += length;
    return c;
}

bool IsWideCodePoint(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) ||  // Hangul leading consonants
           (c >= 0x2E80 && c <= 0x303E) ||  // CJK radicals, punctuation
           (c >= 0x3041 && c <= 0x33FF) ||  // kana, compatibility
           (c >= 0x3400 && c <= 0x4DBF) ||  // CJK extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||  // CJK ideographs
           (c >= 0xA960 && c <= 0xA97F) ||  // Hangul extended A
           (c >= 0xAC00 && c <= 0xD7A3) ||  // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||  // CJK compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||  // CJK compatibility forms
           (c >= 0xFF00 && c <= 0xFF60) ||  // full-width forms
           (c >= 0xFFE0 && c <= 0xFFE6) ||  // full-width signs
           (c >= 0x20000 && c <= 0x3FFFD);  // CJK extensions B and on
}

}  // namespace tv
