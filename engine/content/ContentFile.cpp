/*
 * Turns a file into a JSON document in the constructor: a bounded read, then a parse whose
 * callback watches the nesting depth. Failures don't leave the constructor as exceptions from the
 * parser; they become a message in error_, which is what ok() tests, and the document stays null.
 * The two static checks stand apart from this and vet names and paths before they are used to
 * reach a file.
 */
#include "engine/content/ContentFile.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/content/BoundedFile.h"
#include "engine/content/OneLine.h"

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

// Thrown out of the parser by its callback at the first container past the limit, before the
// document grows any deeper.
struct TooDeep {};

bool LimitDepth(int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
    // The callback's depth is that of the containers around the one starting.
    const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                       event == nlohmann::json::parse_event_t::array_start;
    // The outermost container starts at depth 0, so 128 nested levels pass and the 129th, starting
    // at depth 128, throws. Returning true keeps the value in the document.
    if (opens && depth >= ContentFile::kMaxDepth) throw TooDeep{};
    return true;
}

bool HasControl(std::string_view name) {
    // The bytes must be unsigned: where char is signed, the bytes of UTF-8 letters beyond ASCII
    // would be negative and count as control characters.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

}  // namespace

ContentFile::ContentFile(const std::filesystem::path& path, std::string label)
    : label_(std::move(label)), doc_(std::make_unique<nlohmann::json>()) {
    std::string text;
    switch (BoundedFile::Read(path, kMaxBytes, text)) {
        case BoundedFile::Result::Unreadable:
            error_ = label_ + ": cannot be read";
            return;
        case BoundedFile::Result::TooLarge:
            error_ = fmt::format("{}: larger than {}, the most a content file may hold", label_,
                                 BoundedFile::Size(kMaxBytes));
            return;
        case BoundedFile::Result::Ok:
            break;
    }
    try {
        *doc_ = nlohmann::json::parse(text, LimitDepth, true, true);
    } catch (const nlohmann::json::exception& e) {
        error_ = label_ + ": " + WithoutExceptionTag(e.what());
        *doc_ = nullptr;
    } catch (const TooDeep&) {
        error_ =
            fmt::format("{}: arrays and objects nested deeper than {} levels", label_, kMaxDepth);
        *doc_ = nullptr;
    }
}

// Defined here because the header only forward-declares the JSON type, and unique_ptr needs the
// complete type to delete it.
ContentFile::~ContentFile() = default;

// The first rule broken gives the reason, and error is left alone when the name passes. ".." is
// refused anywhere, so "a..b" fails here, though CheckRelativePath accepts it as a plain part.
bool ContentFile::CheckName(std::string_view name, std::string_view what, std::string& error) {
    const char* why = nullptr;
    if (name.empty())
        why = "it is empty";
    else if (name.find('/') != std::string_view::npos)
        why = "it contains '/'";
    else if (name.find('\\') != std::string_view::npos)
        why = "it contains '\\'";
    else if (name.find("..") != std::string_view::npos)
        why = "it contains \"..\"";
    else if (HasControl(name))
        why = "it contains a control character";
    if (!why) return true;
    error = fmt::format("bad {} name \"{}\": {}", what, OneLine::Of(name), why);
    return false;
}

bool ContentFile::CheckRelativePath(std::string_view path, std::string_view what,
                                    std::string& error) {
    const char* why = nullptr;
    if (path.empty())
        why = "it is empty";
    else if (path.front() == '/')
        why = "it is absolute; content names a file inside the content folder";
    else if (path.find('\\') != std::string_view::npos)
        why = "it contains '\\'";
    else if (HasControl(path))
        why = "it contains a control character";
    size_t start = 0;
    // Running while start equals the size catches a trailing slash: for "a/" the second part
    // starts at 2, is empty and is refused. For "a/b" the last part ends at 3, start becomes 4 and
    // the loop ends.
    while (!why && start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty())
            why = "it has an empty folder name";
        else if (part == "." || part == "..")
            why = "it contains \".\" or \"..\"; content names a file inside the content folder";
        start = end + 1;
    }
    if (!why) return true;
    error = fmt::format("bad {} file \"{}\": {}", what, OneLine::Of(path), why);
    return false;
}

}  // namespace tv
