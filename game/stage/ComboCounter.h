#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tv {
class Text;
}

namespace game {

// The hero's run of landed blows, shown under the energy bar while it lasts, and the
// points of each kill rising from it. Its texts are made under its own object (the play
// interface), so they hide with it. Presentation only: the score itself is the score
// manager's.
class ComboCounter : public tv::Component {
public:
    static inline tv::Ref<ComboCounter> Instance;

    float Window = 2.0f;  // seconds without a landed blow that end the run

    void Awake() override;
    void Update() override;

    void AddHit();
    void AddKill(int points);
    void Break();
    int hits() const { return hits_; }

    static constexpr int kRisingPoints = 4;

private:
    struct Rising {
        tv::Ref<tv::Text> text;
        float age = -1;  // below 0: unused
    };

    tv::Text* MakeText(const char* name, float y, int fontSize);
    void ShowCount();
    void Animate(Rising& r, float dt);

    tv::Ref<tv::Text> count_;
    std::array<Rising, kRisingPoints> rising_;
    int next_ = 0;
    int hits_ = 0;
    float sinceHit_ = 0;
    float popAge_ = -1;
};

}  // namespace game
