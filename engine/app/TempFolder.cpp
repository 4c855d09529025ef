/*
 * Makes a uniquely named folder and removes it on destruction; path_ stays empty until creation
 * succeeds, so a failed Create leaves nothing to delete.
 */
#include "engine/app/TempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tv {

TempFolder::~TempFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

bool TempFolder::Create(const std::string& prefix, std::string& error) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        error = "no temporary folder: " + ec.message();
        return false;
    }
    std::string pattern = (base / (prefix + "XXXXXX")).string();
    // mkdtemp replaces the six X characters in place, so afterwards pattern holds the real folder
    // name.
    if (!mkdtemp(pattern.data())) {
        error = "cannot create a folder in " + base.string() + ": " + std::strerror(errno);
        return false;
    }
    path_ = pattern;
    return true;
}

}  // namespace tv
