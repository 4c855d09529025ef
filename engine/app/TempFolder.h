#pragma once

#include <filesystem>
#include <string>

namespace tv {

// A fresh folder of its own under the system's temporary folder, removed with everything in
// it when this goes away. Headless runs without --data-dir keep their store here, so that
// every such run starts from a clean install and repeats exactly.
class TempFolder {
public:
    TempFolder() = default;
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    // False, with the reason, when no folder could be made.
    bool Create(const std::string& prefix, std::string& error);
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace tv
