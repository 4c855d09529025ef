/*
 * Runs a program as a child process and collects its exit code and output. RunBinary prepares the
 * folder, the environment and the argument arrays before it forks, so the child has only system
 * calls left to make. The child's stdout and stderr go to files under `home`, which the parent
 * reads back once the child has ended. Each run truncates those two files, so runs that share a
 * `home` must not overlap.
 */
#include "tests/system/BinaryRun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

namespace systest {

namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// This process's environment with the given variables set over it.
std::vector<std::string> Environment(const std::vector<std::pair<std::string, std::string>>& set) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string_view entry(*e);
        bool replaced = false;
        for (const auto& [name, value] : set)
            replaced = replaced || entry.substr(0, entry.find('=')) == name;
        if (!replaced) env.emplace_back(entry);
    }
    for (const auto& [name, value] : set)
        env.push_back(name + "=" + value);
    return env;
}

// The pointers borrow the strings' own buffers, so `words` must outlive the result and stay
// unchanged. execve needs the closing null.
std::vector<char*> Pointers(std::vector<std::string>& words) {
    std::vector<char*> p;
    for (std::string& w : words)
        p.push_back(w.data());
    p.push_back(nullptr);
    return p;
}

// In the child, between fork and exec: only calls that are safe there.
[[noreturn]] void Exec(char* const argv[], char* const envp[], const char* out, const char* err,
                       unsigned timeLimitSeconds) {
    const int o = open(out, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int e = open(err, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // 125 and 126 reach the caller as ordinary exit codes: no output file, or a failed exec.
    if (o < 0 || e < 0) _exit(125);
    dup2(o, STDOUT_FILENO);
    dup2(e, STDERR_FILENO);
    // A run that never ends is a failure of its own, not a test that hangs.
    alarm(timeLimitSeconds);
    // The pending alarm survives a successful execve, which never returns.
    execve(argv[0], argv, envp);
    _exit(126);
}

}  // namespace

BinaryResult RunBinary(const std::vector<std::string>& args, const std::filesystem::path& home,
                       const std::vector<std::pair<std::string, std::string>>& extraEnv,
                       unsigned timeLimitSeconds) {
    std::filesystem::create_directories(home);
    const std::string out = (home / "stdout.txt").string();
    const std::string err = (home / "stderr.txt").string();
    std::vector<std::pair<std::string, std::string>> set = {
        {"XDG_DATA_HOME", (home / "xdg").string()},
        {"SDL_AUDIODRIVER", "dummy"},
    };
    set.insert(set.end(), extraEnv.begin(), extraEnv.end());
    std::vector<std::string> env = Environment(set);
    std::vector<std::string> words = {TORVANE_BINARY};
    words.insert(words.end(), args.begin(), args.end());
    const std::vector<char*> argv = Pointers(words);
    const std::vector<char*> envp = Pointers(env);

    BinaryResult r;
    const pid_t child = fork();
    if (child < 0) return r;
    if (child == 0) Exec(argv.data(), envp.data(), out.c_str(), err.c_str(), timeLimitSeconds);
    int status = 0;
    // A signal can interrupt the wait, so it is retried.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    r.out = ReadAll(out);
    r.err = ReadAll(err);
    return r;
}

}  // namespace systest
