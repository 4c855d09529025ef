/*
 * Splits a page's query at '&' and at each part's first '=' while it is still encoded and decodes
 * the pieces only afterwards, so a %26 or %3D inside a value stays part of that value.
 */
#include "engine/app/AddressOptions.h"

namespace tv {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string AddressOptions::Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
            continue;
        }
        if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
            HexValue(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, 'A'. Each triple makes one byte, so a UTF-8 character
            // sent as several triples comes out whole.
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
            continue;
        }
        out += c;
    }
    return out;
}

std::vector<std::string> AddressOptions::ToArguments(std::string_view query) {
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    std::vector<std::string> args;
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view part = query.substr(0, amp);
        // The last part has no '&'. Without this case npos + 1 would wrap to 0 and the loop would
        // read the same text forever.
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (part.empty()) continue;
        const size_t eq = part.find('=');
        if (eq == 0) continue;  // a value without a name
        if (eq == std::string_view::npos)
            args.push_back("--" + Decode(part));
        else
            args.push_back("--" + Decode(part.substr(0, eq)) + "=" + Decode(part.substr(eq + 1)));
    }
    return args;
}

}  // namespace tv
