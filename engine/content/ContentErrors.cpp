/*
 * Formats problems as "where: what" lines and joins them with newlines, with none at the end; an
 * empty list gives an empty string.
 */
#include "engine/content/ContentErrors.h"

namespace tv {

void ContentErrors::Add(std::string_view where, std::string_view what) {
    std::string line;
    line.reserve(where.size() + what.size() + 2);
    line.append(where).append(": ").append(what);
    lines_.push_back(std::move(line));
}

std::string ContentErrors::Joined() const {
    std::string out;
    for (const std::string& l : lines_) {
        if (!out.empty()) out += '\n';
        out += l;
    }
    return out;
}

}  // namespace tv
