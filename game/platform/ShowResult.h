#pragma once

namespace game {

// How a rewarded video ended, as the video service reports it.
enum class ShowResult { Failed, Skipped, Finished };

// The word the trace uses for it.
constexpr const char* ShowResultName(ShowResult result) {
    switch (result) {
        case ShowResult::Failed:
            return "failed";
        case ShowResult::Skipped:
            return "skipped";
        case ShowResult::Finished:
            return "finished";
    }
    return "failed";
}

}  // namespace game
