#include "engine/app/UrlOpener.h"

#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/wait.h>
#endif

#include <cctype>
#include <cerrno>
#include <cstring>

namespace tv {

namespace {

bool StartsWithIgnoringCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

#ifdef __EMSCRIPTEN__
// A new tab, which cannot reach back into the game's page; the browser allows it shortly after
// a tap or key, as a button's press is.
EM_JS(void, OpenInNewTab, (const char* address), {
    try {
        window.open(UTF8ToString(address), '_blank', 'noopener,noreferrer');
    } catch (e) {
        console.warn('[Web] no new tab: ' + e);
    }
});
#else
// In the grandchild: quiet, then the opener itself. Only calls that are safe after fork.
[[noreturn]] void ExecOpener(char* const argv[]) {
    const int devNull = open("/dev/null", O_RDWR);
    if (devNull >= 0) {
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
    }
    execv(argv[0], argv);
    _exit(127);
}
#endif

}  // namespace

bool UrlOpener::IsWebAddress(std::string_view address) {
    std::string_view rest;
    if (StartsWithIgnoringCase(address, "https://"))
        rest = address.substr(8);
    else if (StartsWithIgnoringCase(address, "http://"))
        rest = address.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/') return false;
    for (char c : address) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= ' ' || u == 0x7f) return false;
    }
    return true;
}

const std::vector<std::string>& UrlOpener::SystemFolders() {
    static const std::vector<std::string> folders{"/usr/bin", "/bin"};
    return folders;
}

std::string UrlOpener::FindOpener(const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        const std::string path = folder + "/" + kOpener;
        struct stat info {};
        if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            access(path.c_str(), X_OK) == 0)
            return path;
    }
    return {};
}

#ifdef __EMSCRIPTEN__
bool UrlOpener::Launch(const std::string& address, std::string& error) {
    // The same rule as the desktop's: nothing but a web address reaches the browser.
    if (!IsWebAddress(address)) {
        error = "not a web address";
        return false;
    }
    // With noopener the browser hands back no window even when it opened one, so there is
    // nothing to check here.
    OpenInNewTab(address.c_str());
    return true;
}
#else
bool UrlOpener::Launch(const std::string& address, std::string& error) {
    // Built before fork: the child must not allocate.
    std::string program = FindOpener(SystemFolders());
    if (program.empty()) {
        error = fmt::format("no {} in /usr/bin or /bin", kOpener);
        return false;
    }
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};

    // Forked twice so that the opener is adopted by init and never left a zombie here,
    // without the game having to reap it.
    const pid_t child = fork();
    if (child < 0) {
        error = std::string("fork failed: ") + std::strerror(errno);
        return false;
    }
    if (child == 0) {
        const pid_t grandchild = fork();
        if (grandchild == 0) ExecOpener(argv);
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "could not start " + program;
        return false;
    }
    return true;
}

#endif

}  // namespace tv
