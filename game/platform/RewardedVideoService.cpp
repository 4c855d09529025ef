#include "game/platform/RewardedVideoService.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/platform/OverlayWidgets.h"
#include "game/platform/ServiceSettings.h"

namespace game {

TV_COMPONENT(RewardedVideoService) {
    t.Method("ClickSkip", &RewardedVideoService::ClickSkip);
}

namespace {
constexpr const char* kRoutine = "RewardedVideo";
// Frame times are summed in double; this keeps 300 frames of 1/60 s at exactly 5 seconds.
constexpr double kTimeSlack = 1e-9;
const tv::Color kBackdrop{0.06f, 0.04f, 0.05f, 1};
constexpr OverlayWords kThanks{"Thanks for watching!", "시청해 주셔서 감사합니다!",
                               "ご視聴ありがとうございます！", "感谢观看！"};
constexpr OverlayWords kSkip{"Skip", "건너뛰기", "スキップ", "跳过"};
}  // namespace

// The object survives scene loads, and Instance is set here so that later calls return the same
// service.
RewardedVideoService& RewardedVideoService::Ensure(tv::World& world) {
    if (RewardedVideoService* service = Instance.Get()) return *service;
    tv::Object& o = world.CreateObject("RewardedVideoService");
    o.DontDestroyOnLoad();
    RewardedVideoService* service = o.AddComponent<RewardedVideoService>();
    Instance = service;
    return *service;
}

// The length is copied here, so Show uses 5 seconds until this has run.
void RewardedVideoService::Initialize(const std::string& gameId) {
    gameId_ = gameId;
    videoSeconds_ = ServiceSettings::Of(world()).videoSeconds;
    if (gameId_.empty())
        tv::Log::WarningOnce("RewardedVideoService:id",
                             "[RewardedVideoService] no game identifier: videos will fail to show");
}

void RewardedVideoService::Show(const std::string& placement, ResultHandler onResult) {
    world().trace().Write("ad-video", placement);
    if (!initialized() || showing_) {
        // The running video and its stored handler are left alone; the refused request carries its
        // own handler in a separate, unnamed routine.
        StartRoutine(FailNextFrame(std::move(onResult)));
        return;
    }
    showing_ = true;
    onResult_ = std::move(onResult);
    BuildCard();
    StartRoutine(kRoutine, Play());
}

void RewardedVideoService::ClickSkip() {
    // The button starts inactive, so a call before Tick has revealed it changes nothing.
    if (!showing_ || !skipButton_ || !skipButton_->activeSelf()) return;
    // Play must be stopped first, or it would reach its own End later and finish a second time.
    StopRoutine(kRoutine);
    End(ShowResult::Skipped);
}

tv::Routine RewardedVideoService::Play() {
    // Unscaled time is used so that a paused or slowed game clock does not stretch the video.
    const double start = world().time().unscaledTime();
    for (;;) {
        const double elapsed = world().time().unscaledTime() - start;
        if (elapsed + kTimeSlack >= videoSeconds_) break;
        Tick(elapsed);
        co_await tv::NextFrame();
    }
    End(ShowResult::Finished);
}

// The handler is taken by value so that it lives in the coroutine across the wait; a reference
// could outlast the caller's object.
tv::Routine RewardedVideoService::FailNextFrame(ResultHandler onResult) {
    co_await tv::NextFrame();
    Report(ShowResult::Failed, onResult);
}

void RewardedVideoService::Tick(double elapsed) {
    if (elapsed + kTimeSlack >= kSkipAfterSeconds && skipButton_ && !skipButton_->activeSelf())
        skipButton_->SetActive(true);
    // The countdown's text changes once a second, not every frame.
    const int left = static_cast<int>(std::ceil(videoSeconds_ - elapsed - kTimeSlack));
    if (left != shownSecondsLeft_ && countdown_) {
        shownSecondsLeft_ = left;
        countdown_->SetText(std::to_string(left));
    }
}

void RewardedVideoService::BuildCard() {
    tv::Object& card =
        OverlayWidgets::Canvas(transform(), "RewardedVideoCard", OverlayWidgets::kSortOrder);
    tv::Object& backdrop =
        OverlayWidgets::Rectangle(card, "Backdrop", {0, 0}, {1, 1}, {0, 0}, kBackdrop, true)
            .gameObject();
    OverlayWidgets::Label(backdrop, "Title", "TORVANE", 120, {0, 90}, {900, 160}).bold = true;
    OverlayWidgets::Label(backdrop, "Thanks", kThanks.InCurrentLanguage(), 36, {0, -40}, {900, 60});
    countdown_ = &OverlayWidgets::Label(backdrop, "Countdown", "", 32, {560, 310}, {120, 60});
    // No countdown value is -1, so the first Tick writes the text even when the previous video
    // ended on the same number.
    shownSecondsLeft_ = -1;
    tv::Object& skip = OverlayWidgets::Button(backdrop, kSkipButtonName, kSkip.InCurrentLanguage(),
                                              {500, -290}, {220, 76}, *this, "ClickSkip")
                           .gameObject();
    skip.SetActive(false);
    card_ = &card;
    skipButton_ = &skip;
}

void RewardedVideoService::End(ShowResult result) {
    // Cleared before the report, so that a handler calling Show again is not refused as already
    // showing.
    showing_ = false;
    if (tv::Object* card = card_.Get()) world().Destroy(card);
    card_ = nullptr;
    skipButton_ = nullptr;
    countdown_ = nullptr;
    // Taken out first: the handler may ask for the next video at once.
    const ResultHandler onResult = std::move(onResult_);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    onResult_ = nullptr;
    Report(result, onResult);
}

void RewardedVideoService::Report(ShowResult result, const ResultHandler& onResult) {
    world().trace().Write("ad-result", ShowResultName(result));
    if (onResult) onResult(result);
}

}  // namespace game
