#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/platform/ShowResult.h"

namespace tv {
class Text;
class World;
}  // namespace tv

namespace game {

// The rewarded-video service of a desktop, where no advert network exists: a video is a
// card for the game in a corner of the screen, over every scene but beside what the scene
// shows (the game over stays readable under it), that runs for a few seconds of real time
// (the game's own pause does not hold it), with a skip button from its second second on. One lives
// for the whole run on an object of its own, over every scene. Headless runs build the same card;
// with nobody there to skip it, it reports finished when its time is up.
class RewardedVideoService : public tv::Component {
public:
    using ResultHandler = std::function<void(ShowResult)>;

    static inline tv::Ref<RewardedVideoService> Instance;
    static constexpr double kSkipAfterSeconds = 2;
    static constexpr const char* kSkipButtonName = "AdSkipButton";

    // The run's service, made on first need.
    static RewardedVideoService& Ensure(tv::World& world);

    // With an empty identifier the service stays unable to show videos.
    void Initialize(const std::string& gameId);
    bool initialized() const { return !gameId_.empty(); }

    // Returns at once; onResult receives exactly one outcome in a later frame: failed when
    // the service was never initialised or a video is already on screen.
    void Show(const std::string& placement, ResultHandler onResult);
    bool showing() const { return showing_; }
    double videoSeconds() const { return videoSeconds_; }

    // The skip button's press; ignored while no skippable video is on screen.
    void ClickSkip();

private:
    tv::Routine Play();
    tv::Routine FailNextFrame(ResultHandler onResult);
    void BuildCard();
    void Tick(double elapsed);
    void End(ShowResult result);
    void Report(ShowResult result, const ResultHandler& onResult);

    std::string gameId_;
    double videoSeconds_ = 5;
    bool showing_ = false;
    ResultHandler onResult_;
    int shownSecondsLeft_ = -1;
    tv::Ref<tv::Object> card_;
    tv::Ref<tv::Object> skipButton_;
    tv::Ref<tv::Text> countdown_;
};

}  // namespace game
