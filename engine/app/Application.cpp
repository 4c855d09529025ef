#include "engine/app/Application.h"

#include <exception>
#include <filesystem>
#include <iostream>

#include "engine/app/CommandLine.h"
#include "engine/app/ExitCode.h"
#include "engine/app/GameSession.h"
#ifdef __EMSCRIPTEN__
#include "engine/app/WebRun.h"
#endif
#include "engine/content/ContentLibrary.h"
#include "engine/store/PrefsCommand.h"

namespace tv {

int Application::Run(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
#ifdef __EMSCRIPTEN__
    // In the browser the page's address is the command line.
    if (args.empty()) args = WebRun::PageArguments();
#endif
    // Nothing the game meets should throw; if something still does, the player gets one line
    // and an exit code instead of an abort.
    try {
        const int code = Run(args, std::cout, std::cerr);
#ifdef __EMSCRIPTEN__
        // A run in the page goes on after this and tells the page when it stops; anything
        // else (a bad address, --help) stops here, and the page must hear it.
        if (!WebRun::current()) WebRun::Ended(code);
#endif
        return code;
    } catch (const std::exception& e) {
        std::cerr << "torvane: internal error: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "torvane: internal error\n";
    }
#ifdef __EMSCRIPTEN__
    WebRun::Ended(ExitCode::kFailed);
#endif
    return ExitCode::kFailed;
}

int Application::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLine line;
    std::string error;
    if (!line.Parse(args, error)) {
        err << "torvane: " << error << " (torvane --help lists the options)\n";
        return ExitCode::kUsage;
    }
    switch (line.mode()) {
        case CommandLine::Mode::Help:
            out << CommandLine::Usage();
            return ExitCode::kOk;
        case CommandLine::Mode::Prefs:
            return RunPrefs(line, out, err);
        case CommandLine::Mode::CheckContent:
            return RunCheckContent(line, out, err);
        case CommandLine::Mode::Run:
            break;
    }
#ifdef __EMSCRIPTEN__
    return WebRun::Begin(config_, line.run(), err);
#else
    GameSession session(config_, line.run(), err);
    return session.Run();
#endif
}

int Application::RunPrefs(const CommandLine& line, std::ostream& out, std::ostream& err) const {
    return PrefsCommand::Run(line.prefsDataDir(), line.prefsArgs(), out, err);
}

int Application::RunCheckContent(const CommandLine& line, std::ostream& out,
                                 std::ostream& err) const {
    // A folder given on the command line wins over the configured one.
    const std::filesystem::path folder = line.contentDir().empty()
                                             ? config_.contentFolder
                                             : std::filesystem::path(line.contentDir());
    // With an error code is_directory does not throw, so a path that cannot be examined is
    // reported like a missing one.
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        err << "torvane: content folder \"" << folder.string() << "\" not found\n";
        return ExitCode::kUsage;
    }
    ContentLibrary content(folder);
    std::vector<std::string> problems;
    content.CheckAll(problems);
    // Each problem goes to out on its own line and the count goes to err, so the list can be
    // redirected separately. A missing folder gives kUsage, while problems in the content give
    // kFailed.
    for (const std::string& p : problems)
        out << p << '\n';
    if (!problems.empty()) {
        err << "torvane: check-content: " << problems.size() << " problem"
            << (problems.size() == 1 ? "" : "s") << " in " << folder.string() << '\n';
        return ExitCode::kFailed;
    }
    out << "content ok: " << content.SceneNames().size() << " scenes, "
        << content.TemplateNames().size() << " templates in " << folder.string() << '\n';
    return ExitCode::kOk;
}

}  // namespace tv
