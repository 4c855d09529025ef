#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tv {

// Hands a web address to the desktop's opener (xdg-open). The address is one argument of a
// program started directly, never words for a shell, so nothing in it can run a command.
// In the browser build it opens in a new tab instead.
class UrlOpener {
public:
    // http:// or https:// followed by a host, with no spaces or control characters.
    static bool IsWebAddress(std::string_view address);
    // Starts the opener without waiting for it. False, with the reason, when it could not
    // be started.
    static bool Launch(const std::string& address, std::string& error);

    // The opener's full path in the first of these folders that has it as an executable
    // file; empty when none has. The opener comes from the system's own folders only, never
    // from PATH, where anything could stand first under its name.
    static std::string FindOpener(const std::vector<std::string>& folders);
    // /usr/bin and /bin.
    static const std::vector<std::string>& SystemFolders();

    static constexpr const char* kOpener = "xdg-open";
};

}  // namespace tv
