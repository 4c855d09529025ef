#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tv {

// The user's data folder, where the save file lives: the --data-dir override when given,
// else $XDG_DATA_HOME/torvane, else $HOME/.local/share/torvane.
class DataFolder {
public:
    static constexpr std::string_view kSaveFileName = "save.db";

    // From this process's environment. Empty, with the reason, when there is nowhere to look.
    static std::filesystem::path Locate(std::string_view overrideDir, std::string& error);
    // The same from given values, so a test need not change the environment. An empty or
    // relative XDG_DATA_HOME is ignored, as the XDG rules ask.
    static std::filesystem::path Locate(std::string_view overrideDir, std::string_view xdgDataHome,
                                        std::string_view home, std::string& error);
    // Makes the folder and its parents. False, with a message naming it, when it cannot.
    static bool Create(const std::filesystem::path& folder, std::string& error);
    // Locate, then a check that what is there is a folder; nothing is made. A missing
    // folder is no error.
    static bool Find(std::string_view overrideDir, std::filesystem::path& folder,
                     std::string& error);
    // Locate, then Create.
    static bool Prepare(std::string_view overrideDir, std::filesystem::path& folder,
                        std::string& error);

    static std::filesystem::path SaveFile(const std::filesystem::path& folder) {
        return folder / kSaveFileName;
    }

private:
    // Something other than a folder is there (the message says so).
    static bool NotAFolder(const std::filesystem::path& folder, std::string& error);
};

}  // namespace tv
