/*
 * Holds the table that lets a caller run the targets by name, and the checks they share.
 * SetReplaying keeps a path in one process-wide string that Require prints before it aborts, so
 * the path must be set before a target runs and cleared once replaying ends.
 */
#include "tests/fuzz/targets/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

namespace {

std::string& Replaying() {
    static std::string file;
    return file;
}

}  // namespace

const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = {
        {"input_script", InputScript},
        {"content_scene", ContentScene},
        {"content_template", ContentTemplate},
        {"command_line", CommandLine},
        {"store", Store},
    };
    return targets;
}

void SetReplaying(std::string file) {
    Replaying() = std::move(file);
}

void Require(bool kept, std::string_view promise, std::string_view detail) {
    if (kept) return;
    std::fprintf(stderr, "broken promise: %.*s\n", static_cast<int>(promise.size()),
                 promise.data());
    if (!detail.empty())
        std::fprintf(stderr, "  %.*s\n", static_cast<int>(detail.size()), detail.data());
    if (!Replaying().empty()) std::fprintf(stderr, "  input: %s\n", Replaying().c_str());
    std::abort();
}

bool OneLine(std::string_view text) {
    // Read as unsigned, bytes from 0x80 up, as in UTF-8 text, pass; as negative chars they would
    // fall below 0x20.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace fuzz
