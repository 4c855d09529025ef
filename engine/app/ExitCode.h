#pragma once

namespace tv {

// What the binary returns; outside tools tell the failures apart by these.
struct ExitCode {
    static constexpr int kOk = 0;
    static constexpr int kFailed = 1;  // the game's content, store or a service failed
    static constexpr int kUsage = 2;   // a bad command line, input script or named file
};

}  // namespace tv
