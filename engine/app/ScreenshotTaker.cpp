/*
 * Saves rendered frames as image files, either once at a scheduled time or on demand. Schedule
 * sets the file and time, and AfterFrame, called after each frame, saves the first one that
 * reaches it and records the outcome. TakeNow writes to folder_ under a free name and leaves the
 * scheduled shot's state alone.
 */
#include "engine/app/ScreenshotTaker.h"

#include <fmt/format.h>

#include <ctime>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/render/Renderer.h"

namespace tv {

void ScreenshotTaker::Schedule(std::filesystem::path file, double at, bool stopAfter) {
    file_ = std::move(file);
    at_ = at;
    stopAfter_ = stopAfter;
    taken_ = false;
    fileFailed_ = false;
    error_.clear();
}

void ScreenshotTaker::AfterFrame(const Renderer& renderer, double frameTime) {
    // The tolerance lets a frame count when summed steps land a hair under the time asked for.
    if (!at_ || settled() || frameTime < *at_ - InputScript::kTolerance) return;
    std::string why;
    if (renderer.SaveScreenshot(file_, why)) {
        taken_ = true;
        Log::Info("[App] screenshot of the frame at {:.3f} s: {}", frameTime, file_.string());
        return;
    }
    // With no initialised renderer, the failure is not put down to the file.
    fileFailed_ = renderer.initialised();
    error_ = fmt::format("--screenshot: {}", why);
    Log::Error("[App] {}", error_);
}

std::filesystem::path ScreenshotTaker::FreeName(const std::filesystem::path& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::error_code ec;
    std::filesystem::path file = folder / fmt::format("torvane-{}.png", stamp);
    // Stamps go down to the second, so a second shot within it gets "-2", the next "-3". If exists
    // fails it returns false, which ends the loop.
    for (int n = 2; std::filesystem::exists(file, ec); ++n)
        file = folder / fmt::format("torvane-{}-{}.png", stamp, n);
    return file;
}

void ScreenshotTaker::TakeNow(const Renderer& renderer) {
    if (folder_.empty()) {
        Log::Warning("[App] screenshot: there is no data folder to put it in");
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::filesystem::path file = FreeName(folder_);
    std::string why;
    if (renderer.SaveScreenshot(file, why))
        Log::Info("[App] screenshot {}", file.string());
    else
        Log::Error("[App] screenshot: {}", why);
}

}  // namespace tv
