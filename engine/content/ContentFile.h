#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace tv {

// One JSON content file (comments allowed), read and parsed once. A file larger than
// kMaxBytes, or nesting arrays and objects deeper than kMaxDepth, is refused with an error
// naming it: the loader walks documents recursively, and nothing the game ships comes near
// either limit (its deepest file nests 18 levels).
class ContentFile {
public:
    static constexpr size_t kMaxBytes = size_t{16} << 20;
    static constexpr int kMaxDepth = 128;

    // `label` is how messages name the file ("content/scenes/11.Stage1.json").
    ContentFile(const std::filesystem::path& path, std::string label);
    ContentFile(const ContentFile&) = delete;
    ContentFile& operator=(const ContentFile&) = delete;
    ~ContentFile();

    bool ok() const { return error_.empty(); }
    // Why the file could not be used, starting with its label; line and column for bad JSON.
    const std::string& error() const { return error_; }
    const std::string& label() const { return label_; }
    // The parsed document; null when the file is not ok.
    const nlohmann::json& root() const { return *doc_; }

    // Names of scenes and templates come from content and from outside input, and become file
    // names: they must stay inside their folder. `what` is "scene" or "template".
    static bool CheckName(std::string_view name, std::string_view what, std::string& error);
    // A file named by content relative to the content folder ("animations/hero.json"): plain
    // names joined by '/', none of them "." or "..", no backslash, no control character,
    // nothing absolute. `what` names the field for the message.
    static bool CheckRelativePath(std::string_view path, std::string_view what, std::string& error);

private:
    std::string label_;
    std::string error_;
    std::unique_ptr<nlohmann::json> doc_;
};

}  // namespace tv
