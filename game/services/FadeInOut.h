#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/TipMessage.h"

namespace game {

// The full-screen cover drawn while the scene changes, with a few texts (the loading tip
// among them) on top. Each widget has two alphas that multiply: the colour's own, which the
// fade-in moves frame by frame on game time, and the cross-fade alpha, which the fade-out
// moves on real time so that the screen uncovers even while the game stands paused. Between
// changes the colour alphas are 0 and the cross-fade alphas 1.
//
// The overlay is told to uncover in the same step as the next scene is asked for, so its
// object must survive scene loads (the content gives it a TzDontDestroy).
class FadeInOut : public tv::Component {
public:
    static inline tv::Ref<FadeInOut> Instance;

    // Deactivated and activated again after each fade-out, which gives every widget under it
    // its full cross-fade alpha back.
    tv::Ref<tv::Object> ParentObject;
    tv::Ref<tv::Image> BGImage;
    // The texts that fade with the cover; the tip text is one of them.
    std::vector<tv::Ref<tv::Text>> GetTexts;
    tv::Ref<TipMessage> GetTipMessage;

    void Awake() override;

    // Covers the screen over `time` seconds of game time. Without a tip the texts stay
    // hidden and only the cover shows.
    void FadeIn(float time, bool showTip);
    // Uncovers the screen over `time` seconds of real time.
    void FadeOut(float time);
    void CrossFadeAlphaWithCallBack(float alpha, float duration);
    // Brings the colour alpha of the cover and of every text to `alpha` over `duration`
    // seconds of game time.
    tv::Routine CrossFadeAlphaCOR(float alpha, float duration);
    // Once the fade-out is over, moves the overlay's invisibility back into the colour
    // alphas, ready for the next fade-in.
    tv::Routine EndFadeOut(float time);

private:
    // The cover, or null with one error naming the field when the content left it unset.
    tv::Image* Cover() const;
    void ReportMissing(std::string_view field) const;
};

}  // namespace game
