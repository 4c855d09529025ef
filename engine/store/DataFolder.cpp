/*
 * Works out the path of the user's data folder and, when asked, makes it. Find and Prepare both
 * start with Locate, which only builds a path; Find then checks what is there, while Prepare goes
 * on to Create. Failures come back as false or an empty path, with the reason in `error`.
 */
#include "engine/store/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace tv {

namespace {

std::string_view Env(const char* name) {
    // getenv gives null for an unset variable, which a string_view must not be built from; unset
    // and empty thus look the same to Locate.
    const char* v = std::getenv(name);
    return v ? std::string_view(v) : std::string_view();
}

}  // namespace

std::filesystem::path DataFolder::Locate(std::string_view overrideDir, std::string& error) {
    return Locate(overrideDir, Env("XDG_DATA_HOME"), Env("HOME"), error);
}

std::filesystem::path DataFolder::Locate(std::string_view overrideDir, std::string_view xdgDataHome,
                                         std::string_view home, std::string& error) {
    if (!overrideDir.empty()) return std::filesystem::path(overrideDir);
    const std::filesystem::path xdg(xdgDataHome);
    // An empty path is not absolute either, so this one test covers unset, empty and relative
    // values: "data" falls through to HOME.
    if (xdg.is_absolute()) return xdg / "torvane";
    if (!home.empty()) return std::filesystem::path(home) / ".local" / "share" / "torvane";
    error = "no data folder: neither XDG_DATA_HOME nor HOME is set; pass --data-dir DIR";
    return {};
}

bool DataFolder::Find(std::string_view overrideDir, std::filesystem::path& folder,
                      std::string& error) {
    folder = Locate(overrideDir, error);
    return !folder.empty() && !NotAFolder(folder, error);
}

bool DataFolder::NotAFolder(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    // A missing path is no obstacle, so Create can go on to make it.
    if (std::filesystem::is_directory(folder, ec) || !std::filesystem::exists(folder, ec))
        return false;
    error = "data folder " + folder.string() + " is a file, not a folder";
    return true;
}

bool DataFolder::Create(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return true;
    if (NotAFolder(folder, error)) return false;
    std::filesystem::create_directories(folder, ec);
    // The error code decides, not the return value: create_directories also returns false when the
    // folder already exists.
    if (ec) {
        error = "data folder " + folder.string() + " cannot be created: " + ec.message();
        return false;
    }
    return true;
}

bool DataFolder::Prepare(std::string_view overrideDir, std::filesystem::path& folder,
                         std::string& error) {
    folder = Locate(overrideDir, error);
    return !folder.empty() && Create(folder, error);
}

}  // namespace tv
