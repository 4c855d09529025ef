#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/core/Math.h"
#include "game/autoplay/ComboBook.h"
#include "game/autoplay/StageView.h"

namespace tv {
class Random;
}

namespace game {

// How the bot fights a stage: from what it sees it picks a zombie, walks up to sword's length
// of it (a zombie's arms are shorter), turns to it and plays the combos of the loading tips at
// it, fires the special skills when they are charged and worth it, steps or dodges out of
// swings and bursts, backs off when crowded, walks over potions when hurt and walks on when the
// arrow shows. It only ever says where the stick should lean and which button to tap; the
// player's hands (AutoPlayer) do the rest.
class FightBrain {
public:
    enum class Press { None, Sword, Kick, Dash, Special1, Special2, Special3 };

    struct Intent {
        tv::Vec2 move{0, 0};  // a direction on the ground (x, z); zero lets go of the stick
        Press press = Press::None;
    };

    // What the fingers may do this frame.
    struct Hands {
        bool ready = false;  // the last tap was long enough ago
        bool sword = false;
        bool kick = false;
        bool dash = false;
        std::array<bool, 3> special{};  // charged and on screen
    };

    Intent Decide(const StageView& view, const Hands& hands, double now, tv::Random& random);
    // Forgets the fight (a new scene).
    void Reset();

    // The combo being played, as its tip writes it; empty between combos.
    std::string_view combo() const { return combo_ ? combo_->name : std::string_view{}; }

    // Distances on the ground, in world units, and shares of the hero's energy.
    static constexpr float kCrowd = 2.6f;          // zombies this close count as around him
    static constexpr float kSafe = 4.5f;           // backing off ends this far from them all
    static constexpr float kDodgeLength = 2.6f;    // how far the backward dodge carries him
    static constexpr float kTankClose = 1.85f;     // a tank this close is about to swing
    static constexpr float kBlastClear = 2.7f;     // a burst reaches this far along x and z
    static constexpr float kHurt = 0.75f;          // below this potions call
    static constexpr float kLow = 0.4f;            // below this he takes fewer chances
    static constexpr double kComboPatience = 2.0;  // seconds a tap waits for its hit
    static constexpr double kRetreatFor = 2.0;
    static constexpr double kRetreatRest = 1.5;  // before he backs off again
    static constexpr double kDodgeTaking = 0.1;  // a dodge tapped shows within this

private:
    using Zombie = StageView::Zombie;
    using Hero = StageView::Hero;
    using Area = StageView::Area;

    // How far the swing of a zombie of a kind reaches and how far the hero's sword reaches
    // it (the big ones are wider).
    struct Measure {
        float swing;
        float sword;
    };
    static Measure MeasureOf(ZombieType kind);
    // Met only while it walks in, never toe to toe: it does not reel, or is about to leap.
    static bool KeptOff(const Zombie& z);
    // Near enough the area to be fought; those farther out come in by themselves.
    static bool Reachable(const Area& area, tv::Vec2 at);
    static bool InArea(const Area& area, tv::Vec2 at);
    // Where a point is seen from the hero: how far ahead, how far to the side.
    static tv::Vec2 Local(const Hero& hero, tv::Vec2 at);
    static bool Facing(const Hero& hero, tv::Vec2 at);
    // Zombies in play near a point that are not reeling from a blow: each may strike soon.
    static int Threats(const StageView& view, tv::Vec2 at);
    // The zombie whose swing (or leap) is about to land on the hero, if any.
    static const Zombie* SwingAtHero(const StageView& view);
    static const StageView::Blast* ComingBlast(const StageView& view, tv::Vec2 at);
    // Something is about to strike him: a swing on its way, two zombies free to strike, a
    // tank at arm's length, or another zombie all but there besides the one he fights.
    bool Pressing(const StageView& view) const;
    // The dodge would carry him somewhere better: inside the area, with fewer threats and out
    // of a coming burst.
    static bool DodgeHelps(const StageView& view);

    // FightBrain.cpp: what to hit and with what.
    Intent Choose(const StageView& view, const Hands& hands, double now, tv::Random& random);
    const Zombie* PickTarget(const StageView& view);
    Press ChooseSkill(const StageView& view, const Hands& hands) const;
    Press StartCombo(const StageView& view, const Zombie& target, double now, tv::Random& random);
    Press NextComboTap(const StageView& view, const Hands& hands, double now);
    // A tap that goes on with the combo has a zombie to land on (or is the dodge).
    bool WorthGoingOn(const StageView& view, const ComboBook::Step& step) const;
    void EndComboIfOver(const Hero& hero);
    // While a blow or a skill holds him: the dodge out of trouble, when nothing of a chain is
    // left to hold it back.
    Press EscapeWhileBusy(const StageView& view, const Hands& hands) const;

    // FightBrainMoves.cpp: where to go.
    bool FleeBlast(const StageView& view, Intent& out) const;
    // The backward dodge, when it helps and the dash button is free; false when it cannot be.
    static bool Dodge(const StageView& view, const Hands& hands, Intent& out);
    bool Evade(const StageView& view, const Hands& hands, Intent& out) const;
    bool Retreat(const StageView& view, double now, Intent& out);
    bool FetchPotion(const StageView& view, Intent& out) const;
    void Fight(const StageView& view, const Hands& hands, const Zombie& target, double now,
               tv::Random& random, Intent& out);
    void Wait(const StageView& view, Intent& out) const;
    // A walk toward a point, as far as the area lets him go.
    static tv::Vec2 WalkTo(const StageView& view, tv::Vec2 to);
    // The way out of a danger that the area leaves open.
    static tv::Vec2 EscapeFrom(const StageView& view, tv::Vec2 danger);
    static tv::Vec2 Refuge(const StageView& view);
    static int CountNear(const StageView& view, tv::Vec2 at, float radius);
    static float NearestDistance(const StageView& view, tv::Vec2 at);

    const ComboBook::Combo* combo_ = nullptr;
    size_t step_ = 0;
    double stepSince_ = 0;
    bool comboOnTank_ = false;

    bool hasTarget_ = false;
    tv::Vec2 targetAt_{0, 0};

    // When his last backward dodge was tapped; -1 once it has played out.
    double dodgeSince_ = -1;

    bool retreating_ = false;
    double retreatUntil_ = 0;
    double retreatRestUntil_ = 0;
    tv::Vec2 refuge_{0, 0};
};

}  // namespace game
