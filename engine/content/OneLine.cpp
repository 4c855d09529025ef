/*
 * Escapes control characters byte by byte, so a newline comes out as the four characters \x0a.
 */
#include "engine/content/OneLine.h"

#include <fmt/format.h>

namespace tv {

std::string OneLine::Of(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    // Unsigned, because bytes from 0x80 up, as in UTF-8 text, could otherwise be negative and
    // count as below 0x20.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f)
            shown += fmt::format("\\x{:02x}", c);
        else
            shown += static_cast<char>(c);
    }
    return shown;
}

}  // namespace tv
