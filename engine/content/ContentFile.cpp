/*
 * Loads a JSON file in the constructor and turns a failed open or parse into a labelled message
 * instead of an exception. An empty error_ is what marks success, so each failure path must set
 * it. CheckName is separate and vets a name before it is made into a path.
 */
#include "engine/content/ContentFile.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace tv {

namespace {

// nlohmann prefixes its messages with "[json.exception.parse_error.101] "; the player-facing
// part (line, column, what was expected) comes after it.
std::string WithoutExceptionTag(const char* what) {
    std::string_view s(what);
    if (!s.empty() && s.front() == '[') {
        const size_t close = s.find("] ");
        if (close != std::string_view::npos) s.remove_prefix(close + 2);
    }
    return std::string(s);
}

}  // namespace

ContentFile::ContentFile(const std::filesystem::path& path, std::string label)
    : label_(std::move(label)), doc_(std::make_unique<nlohmann::json>()) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error_ = label_ + ": cannot be read";
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The last argument makes the parser skip comments; the one before it makes it throw, which
    // the catch relies on for the message.
    try {
        *doc_ = nlohmann::json::parse(text.str(), nullptr, true, true);
    } catch (const nlohmann::json::exception& e) {
        error_ = label_ + ": " + WithoutExceptionTag(e.what());
        *doc_ = nullptr;
    }
}

ContentFile::~ContentFile() = default;

bool ContentFile::CheckName(std::string_view name, std::string_view what, std::string& error) {
    // The first reason found is the one reported. Two dots are refused anywhere, so "a..b" fails
    // as well.
    const char* why = nullptr;
    if (name.empty())
        why = "it is empty";
    else if (name.find('/') != std::string_view::npos)
        why = "it contains '/'";
    else if (name.find('\\') != std::string_view::npos)
        why = "it contains '\\'";
    else if (name.find("..") != std::string_view::npos)
        why = "it contains \"..\"";
    for (unsigned char c : name)
        if (!why && (c < 0x20 || c == 0x7f)) why = "it contains a control character";
    if (!why) return true;
    // Control characters are escaped so that the error stays on one line.
    std::string shown;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f)
            shown += fmt::format("\\x{:02x}", c);
        else
            shown += static_cast<char>(c);
    }
    error = fmt::format("bad {} name \"{}\": {}", what, shown, why);
    return false;
}

}  // namespace tv
