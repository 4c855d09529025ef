/*
 * Runs a timed card on screen and reports through a handler how it ended. Show starts Play, which
 * calls Tick each frame until the time is up, or FailNextFrame when no card may start. Finishing
 * and skipping meet in End, which clears the state, destroys the card and only then calls the
 * handler through Report. The stored handler and the widget references belong to one video at a
 * time, which showing_ guards.
 */
#include "game/platform/RewardedVideoService.h"

#include <cmath>
#include <string>

#include "engine/core/ComponentType.h"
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
// Play runs under this name so that ClickSkip can stop it alone; the failure routines start
// without the name and still deliver their results.
constexpr const char* kRoutine = "RewardedVideo";
// Frame times are summed in double; this keeps 300 frames of 1/60 s at exactly 5 seconds.
constexpr double kTimeSlack = 1e-9;
const tv::Color kBackdrop{0.06f, 0.04f, 0.05f, 0.94f};
// Reference pixels of a 1280x720 canvas.
constexpr tv::Vec2 kCardSize{440, 248};
constexpr float kCardMargin = 24;
constexpr OverlayWords kThanks{"Thanks for watching!", "시청해 주셔서 감사합니다!",
                               "ご視聴ありがとうございます！", "感谢观看！"};
constexpr OverlayWords kSkip{"Skip", "건너뛰기", "スキップ", "跳过"};
}  // namespace

RewardedVideoService& RewardedVideoService::Ensure(tv::World& world) {
    if (RewardedVideoService* service = Instance.Get()) return *service;
    tv::Object& o = world.CreateObject("RewardedVideoService");
    o.DontDestroyOnLoad();
    RewardedVideoService* service = o.AddComponent<RewardedVideoService>();
    Instance = service;
    return *service;
}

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
        // The refused request's handler travels inside its own routine. Storing it in onResult_
        // would overwrite the handler of the video already running.
        StartRoutine(FailNextFrame(std::move(onResult)));
        return;
    }
    showing_ = true;
    onResult_ = std::move(onResult);
    BuildCard();
    // Play starts last, because its ticks use the card's widgets and its end uses the stored
    // handler.
    StartRoutine(kRoutine, Play());
}

void RewardedVideoService::ClickSkip() {
    if (!showing_ || !skipButton_ || !skipButton_->activeSelf()) return;
    // Play is stopped before End, or it would later reach its own End and report a second result.
    StopRoutine(kRoutine);
    End(ShowResult::Skipped);
}

tv::Routine RewardedVideoService::Play() {
    const double start = world().time().unscaledTime();
    for (;;) {
        const double elapsed = world().time().unscaledTime() - start;
        // The end is tested before Tick, so the countdown never shows 0: at 4.99 of 5 seconds it
        // still reads 1, and the card then closes.
        if (elapsed + kTimeSlack >= videoSeconds_) break;
        Tick(elapsed);
        co_await tv::NextFrame();
    }
    End(ShowResult::Finished);
}

// The handler is taken by value so that the coroutine owns it across the wait, when the arguments
// of Show are long gone.
tv::Routine RewardedVideoService::FailNextFrame(ResultHandler onResult) {
    co_await tv::NextFrame();
    Report(ShowResult::Failed, onResult);
}

void RewardedVideoService::Tick(double elapsed) {
    // The button appears on the first tick at or after two seconds. A video of two seconds or less
    // ends before that tick and cannot be skipped.
    if (elapsed + kTimeSlack >= kSkipAfterSeconds && skipButton_ && !skipButton_->activeSelf())
        skipButton_->SetActive(true);
    // The countdown's text changes once a second, not every frame.
    const int left = static_cast<int>(std::ceil(videoSeconds_ - elapsed - kTimeSlack));
    // The time left is rounded up: of 5 seconds, elapsed 0 shows 5, and elapsed 1.0 and 1.2 both
    // show 4. The slack makes the change fall on the full second even if the sum is a hair short.
    if (left != shownSecondsLeft_ && countdown_) {
        shownSecondsLeft_ = left;
        countdown_->SetText(std::to_string(left));
    }
}

// A card in the bottom-left corner, clear of the middle of the screen where the game puts
// what the player must see (the game over and its score, a popup's question), and clear of
// the top where the score sits.
void RewardedVideoService::BuildCard() {
    tv::Object& card =
        OverlayWidgets::Canvas(transform(), "RewardedVideoCard", OverlayWidgets::kSortOrder);
    tv::Image& frame =
        OverlayWidgets::Rectangle(card, "Backdrop", {0, 0}, {0, 0}, kCardSize, kBackdrop, true);
    // With pivot and anchors in the bottom-left corner, the margin is the gap to both edges: the
    // card covers 24 to 464 across and 24 to 272 up.
    frame.pivot = {0, 0};
    frame.anchoredPosition = {kCardMargin, kCardMargin};
    tv::Object& backdrop = frame.gameObject();
    OverlayWidgets::Label(backdrop, "Title", "TORVANE", 56, {0, 40}, {400, 76}).bold = true;
    OverlayWidgets::Label(backdrop, "Thanks", kThanks.InCurrentLanguage(), 22, {0, -18}, {400, 34});
    countdown_ = &OverlayWidgets::Label(backdrop, "Countdown", "", 24, {180, 94}, {50, 36});
    // No countdown value is -1, so the first tick writes its number even if the last video stopped
    // on the same one.
    shownSecondsLeft_ = -1;
    tv::Object& skip = OverlayWidgets::Button(backdrop, kSkipButtonName, kSkip.InCurrentLanguage(),
                                              {120, -82}, {160, 56}, *this, "ClickSkip")
                           .gameObject();
    skip.SetActive(false);
    card_ = &card;
    skipButton_ = &skip;
}

void RewardedVideoService::End(ShowResult result) {
    // Cleared before the handler runs, since Show refuses a request while this is set.
    showing_ = false;
    if (tv::Object* card = card_.Get()) world().Destroy(card);
    card_ = nullptr;
    skipButton_ = nullptr;
    countdown_ = nullptr;
    // Taken out first: the handler may ask for the next video at once.
    const ResultHandler onResult = std::move(onResult_);
    // A moved-from std::function has an unspecified value, so it is emptied here. This must come
    // before Report, where the handler may call Show and store a new one.
    onResult_ = nullptr;
    Report(result, onResult);
}

void RewardedVideoService::Report(ShowResult result, const ResultHandler& onResult) {
    world().trace().Write("ad-result", ShowResultName(result));
    // An empty handler is allowed and is skipped, as calling an empty std::function throws; the
    // trace gets the result either way.
    if (onResult) onResult(result);
}

}  // namespace game
