// What to hit and with what: the target, the skills, the combos and the dodge out of a blow.
#include "game/autoplay/FightBrain.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Random.h"

namespace game {

namespace {

// Zombies this far past the area's edges cannot be reached; they come in by themselves.
constexpr float kBeyondLeft = 1.5f;
constexpr float kBeyondRight = 1.8f;
// A turn shorter than this is no turn: he is as good as on the point.
constexpr float kOnThePoint = 1e-3f;
// Facing: the cosine of the largest angle off the target at which a blow still lands.
constexpr float kFacing = 0.9f;
// Closer than this to the right edge he is where the next zombies come in.
constexpr float kEdgeRoom = 2.5f;
// A target with more energy than this is worth the longest combos.
constexpr int32_t kStrong = 45;
// Another zombie that can be up to the hero and striking within this long presses him.
constexpr float kIncoming = 0.8f;
// A zombie winding up for the leap is given this much room.
constexpr float kLeapRoom = 5.0f;
// A swing reaches the hero this much beyond its length (he is moving, so is it), and a tank
// this much beyond the distance at which it is about to swing.
constexpr float kThreatMargin = 0.3f;
constexpr float kSwingMargin = 0.2f;
constexpr float kTankMargin = 0.3f;
// A burst that went off longer ago than this is over.
constexpr double kBlastOver = 0.4;
// The slowest a zombie is counted to walk when timing its way to the hero.
constexpr float kSlowest = 0.1f;
// A zombie that would start its swing this long after a skill lands still guards against it.
constexpr float kGuardMargin = 0.15f;
// A swing started this much farther off than where the zombie stops misses him.
constexpr float kSwingMisses = 1.0f;
// A zombie within this of where the target was is the target still; the target is kept
// unless another is nearer than this share of its distance.
constexpr float kSameZombie = 0.3f;
constexpr float kSameTarget = 0.5f;
constexpr float kKeepTarget = 0.75f;

// The skills' volumes in the hero's frame (how far ahead, from and to, and to each side) and
// how much energy one blow of each takes at most.
struct SkillArea {
    float from, to, side;
};
constexpr SkillArea kSpecial1{-0.8f, 3.4f, 1.8f};
constexpr float kSpecial1Power = 60;
constexpr float kSpecial1WindUp = 1.2f;
constexpr float kSpecial2Around = 2.4f;
constexpr float kSpecial2Power = 45;
constexpr float kSpecial2WindUp = 1.2f;
constexpr SkillArea kSpecial3{0.0f, 6.0f, 1.2f};
constexpr float kSpecial3Power = 80;
constexpr float kSpecial3WindUp = 1.05f;
// A skill holds the hero this long; a zombie's swing lands this long after it starts; a blow
// holds a zombie at least this long.
constexpr float kSkillHold = 1.5f;
constexpr float kSwingLands = 0.4f;
constexpr float kReeling = 0.75f;
// A skill is fired when it takes at least this much energy in all, and a share more for every
// zombie that can strike him while it holds him.
constexpr float kSkillWorth = 80;
constexpr float kExposureCost = 0.35f;
// The bars the skills' worth is set against: the first, the weakest, pays for less.
constexpr float kSpecial1Bar = 0.6f;
constexpr float kOtherSkillsBar = 1.f;
// Where a combo's next blow lands, in the hero's frame; after the dodge it reaches as much
// farther as the dodge carried him back.
constexpr SkillArea kComboFront{-0.5f, 2.4f, 1.2f};

// A zombie that will have come up to the hero and started a swing no blow reaches by the
// time a skill wound up this long lands.
bool GuardingBy(const StageView& view, const StageView::Zombie& z, float windUp) {
    if (z.guarding) return true;
    if (!z.immuneSwing || z.motion == MotionType::Damage) return false;
    const float d = glm::distance(z.at, view.hero().at) - z.stops;
    return d <= std::max(z.speed, kSlowest) * (windUp + kGuardMargin);
}

// The zombies that can land a swing on the hero while a skill of this power and wind-up holds
// him, leaving out those inside it that it cuts down before their swing lands.
template <class Inside>
int Exposure(const StageView& view, float power, float windUp, Inside inside) {
    const StageView::Hero& hero = view.hero();
    int n = 0;
    for (const StageView::Zombie& z : view.zombies()) {
        if (z.entering) continue;
        const float d = glm::distance(z.at, hero.at);
        float lands = kSwingLands;
        if (!z.swinging) {
            float arrives = std::max(0.f, d - z.stops) / std::max(z.speed, kSlowest);
            if (z.motion == MotionType::Damage) arrives = std::max(arrives, kReeling);
            lands += arrives;
        } else if (d > z.stops + kSwingMisses) {
            continue;  // swinging at the air
        }
        if (lands > kSkillHold) continue;
        const bool cutDown = inside(z) && !z.guarding && z.energy <= power && lands > windUp;
        if (!cutDown) ++n;
    }
    return n;
}

// The energy a skill of this power and wind-up takes from the zombies that pass the test.
template <class Inside>
float Worth(const StageView& view, float power, float windUp, Inside inside) {
    float sum = 0;
    for (const StageView::Zombie& z : view.zombies())
        if (!z.entering && inside(z) && !GuardingBy(view, z, windUp))
            sum += std::min(power, static_cast<float>(z.energy));
    return sum;
}

}  // namespace

// ---- Measures ----

FightBrain::Measure FightBrain::MeasureOf(ZombieType kind) {
    // From the zombies' attack volumes and bodies; the hero's blade box reaches 2 ahead of him.
    switch (kind) {
        case ZombieType::Tank:
            return {1.9f, 2.45f};
        case ZombieType::Hulk:
            return {2.0f, 2.5f};
        default:
            return {1.75f, 2.3f};
    }
}

bool FightBrain::KeptOff(const Zombie& z) {
    // A tank never reels; a hulk that has not leapt yet is as good as leaping.
    return z.kind == ZombieType::Tank || (z.kind == ZombieType::Hulk && z.immuneSwing);
}

bool FightBrain::Reachable(const Area& area, tv::Vec2 at) {
    return at.x >= area.left - kBeyondLeft && at.x <= area.right + kBeyondRight;
}

bool FightBrain::InArea(const Area& area, tv::Vec2 at) {
    return at.x >= area.left && at.x <= area.right && at.y >= area.nearZ && at.y <= area.farZ;
}

tv::Vec2 FightBrain::Local(const Hero& hero, tv::Vec2 at) {
    const tv::Vec2 d = at - hero.at;
    const tv::Vec2 f = hero.facing;
    return {glm::dot(d, f), std::abs(f.x * d.y - f.y * d.x)};
}

bool FightBrain::Facing(const Hero& hero, tv::Vec2 at) {
    const tv::Vec2 d = at - hero.at;
    const float length = glm::length(d);
    return length < kOnThePoint || glm::dot(d / length, hero.facing) >= kFacing;
}

int FightBrain::Threats(const StageView& view, tv::Vec2 at) {
    int n = 0;
    for (const Zombie& z : view.zombies()) {
        if (z.entering || z.motion == MotionType::Damage) continue;
        if (glm::distance(z.at, at) < MeasureOf(z.kind).swing + kThreatMargin) ++n;
    }
    return n;
}

const FightBrain::Zombie* FightBrain::SwingAtHero(const StageView& view) {
    const Hero& hero = view.hero();
    for (const Zombie& z : view.zombies()) {
        if (z.entering || !z.swinging) continue;
        const float d = glm::distance(z.at, hero.at);
        const float reach = z.motion == MotionType::Action4 ? kLeapRoom : MeasureOf(z.kind).swing;
        if (d < reach + kSwingMargin) return &z;
    }
    return nullptr;
}

const StageView::Blast* FightBrain::ComingBlast(const StageView& view, tv::Vec2 at) {
    for (const StageView::Blast& b : view.blasts()) {
        if (b.in < -kBlastOver) continue;
        const tv::Vec2 d = at - b.at;
        if (std::abs(d.x) <= kBlastClear && std::abs(d.y) <= kBlastClear) return &b;
    }
    return nullptr;
}

bool FightBrain::Pressing(const StageView& view) const {
    const Hero& hero = view.hero();
    if (SwingAtHero(view) || Threats(view, hero.at) >= 2) return true;
    for (const Zombie& z : view.zombies()) {
        if (z.entering) continue;
        const float d = glm::distance(z.at, hero.at);
        if (KeptOff(z) && d < kTankClose + kTankMargin) return true;
        // Another one, free to strike, that is as good as there already.
        const bool target = hasTarget_ && glm::distance(z.at, targetAt_) < kSameZombie;
        if (target || z.motion == MotionType::Damage) continue;
        if (std::max(0.f, d - z.stops) / std::max(z.speed, kSlowest) < kIncoming) return true;
    }
    return false;
}

bool FightBrain::DodgeHelps(const StageView& view) {
    const Hero& hero = view.hero();
    const tv::Vec2 to = hero.at - hero.facing * kDodgeLength;
    if (!InArea(view.area(), to)) return false;
    if (ComingBlast(view, hero.at)) return !ComingBlast(view, to);
    if (const Zombie* z = SwingAtHero(view)) {
        // The leap carries on far past where the dodge would end.
        if (z->motion == MotionType::Action4) return false;
        if (glm::distance(z->at, to) <= glm::distance(z->at, hero.at)) return false;
    }
    return Threats(view, to) < std::max(1, Threats(view, hero.at));
}

// ---- The frame's decision ----

void FightBrain::Reset() {
    dodgeSince_ = -1;
    combo_ = nullptr;
    step_ = 0;
    hasTarget_ = false;
    retreating_ = false;
    retreatUntil_ = retreatRestUntil_ = 0;
}

FightBrain::Intent FightBrain::Decide(const StageView& view, const Hands& hands, double now,
                                      tv::Random& random) {
    Intent out = Choose(view, hands, now, random);
    // A dodge runs on the stick at rest: a push would turn it into a run.
    if (out.press == Press::Dash && out.move == tv::Vec2(0, 0)) dodgeSince_ = now;
    return out;
}

FightBrain::Intent FightBrain::Choose(const StageView& view, const Hands& hands, double now,
                                      tv::Random& random) {
    const Hero& hero = view.hero();
    Intent out;
    const Zombie* target = PickTarget(view);
    if (hero.motion == MotionType::Damage) return out;  // reeling: nothing takes
    // His own dodge playing out (the tap lands in the next frame): hands off.
    if (now - dodgeSince_ < kDodgeTaking || (hero.dashTaken && dodgeSince_ >= 0 && !hero.busy))
        return out;
    dodgeSince_ = -1;

    // A zombie about to burst nearby: no more blows that hold him; he gets out when he can.
    const bool blast = ComingBlast(view, hero.at) != nullptr;
    // A skill starts whatever the hero is playing and only blocks itself.
    if (hands.ready && !blast) {
        out.press = ChooseSkill(view, hands);
        if (out.press != Press::None) return out;
    }
    // A blow or a skill holds him: the stick would do nothing, and a dodge needs it at rest.
    if (hero.busy) {
        if (!hands.ready) return out;
        out.press = EscapeWhileBusy(view, hands);
        if (out.press == Press::None && !blast) out.press = NextComboTap(view, hands, now);
        return out;
    }
    EndComboIfOver(hero);

    if (FleeBlast(view, out)) return out;
    if (Evade(view, hands, out)) return out;
    if (Retreat(view, now, out)) return out;
    if (FetchPotion(view, out)) return out;
    if (view.area().arrow && (!target || glm::distance(target->at, hero.at) > kCrowd)) {
        // The way on: push against the right edge until the next step opens.
        out.move = {1, 0};
        return out;
    }
    if (target)
        Fight(view, hands, *target, now, random, out);
    else
        Wait(view, out);
    return out;
}

const FightBrain::Zombie* FightBrain::PickTarget(const StageView& view) {
    const Hero& hero = view.hero();
    const Zombie* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Zombie& z : view.zombies()) {
        if (z.entering || !Reachable(view.area(), z.at)) continue;
        float score = glm::distance(z.at, hero.at);
        // Keep to the zombie being fought unless another is clearly nearer.
        if (hasTarget_ && glm::distance(z.at, targetAt_) < kSameTarget) score *= kKeepTarget;
        if (score < bestScore) {
            bestScore = score;
            best = &z;
        }
    }
    hasTarget_ = best != nullptr;
    if (best) targetAt_ = best->at;
    return best;
}

// ---- Skills ----

FightBrain::Press FightBrain::ChooseSkill(const StageView& view, const Hands& hands) const {
    const Hero& hero = view.hero();
    // A leap on its way is got out of, not stood in.
    if (const Zombie* z = SwingAtHero(view); z && z->motion == MotionType::Action4)
        return Press::None;
    // Low on energy, a blow taken standing still may be the last: only with nobody able to
    // reach him meanwhile.
    const bool low = hero.EnergyShare() < kLow;
    const auto around = [&](const Zombie& z) {
        return glm::distance(z.at, hero.at) <= kSpecial2Around;
    };
    const auto inFront = [&](const SkillArea& a) {
        return [&hero, a](const Zombie& z) {
            const tv::Vec2 l = Local(hero, z.at);
            return l.x >= a.from && l.x <= a.to && l.y <= a.side;
        };
    };
    // A skill holds him for a second and a half: every zombie that can land a swing on him
    // meanwhile (and is not cut down first) has to be paid for with that much more damage.
    const auto pays = [&](float power, float windUp, auto inside, float bar) {
        const float dealt = Worth(view, power, windUp, inside);
        if (dealt <= 0) return false;
        const int exposed = Exposure(view, power, windUp, inside);
        if (low && exposed > 0) return false;
        return dealt >= kSkillWorth * bar * (1 + kExposureCost * exposed);
    };
    if (hands.special[1] && pays(kSpecial2Power, kSpecial2WindUp, around, kOtherSkillsBar))
        return Press::Special2;
    if (hands.special[2] &&
        pays(kSpecial3Power, kSpecial3WindUp, inFront(kSpecial3), kOtherSkillsBar))
        return Press::Special3;
    if (hands.special[0] && pays(kSpecial1Power, kSpecial1WindUp, inFront(kSpecial1), kSpecial1Bar))
        return Press::Special1;
    return Press::None;
}

// ---- Combos ----

FightBrain::Press FightBrain::StartCombo(const StageView& view, const Zombie& target, double now,
                                         tv::Random& random) {
    const Hero& hero = view.hero();
    const bool keptOff = KeptOff(target);
    const bool pressing = Pressing(view);
    // By the right edge the next zombies come in: nothing that carries him up to it.
    const bool edge = !view.area().arrow && hero.at.x > view.area().right - kEdgeRoom;
    // A strong one that reels from every blow and whose swing a blow can still stop.
    const bool strong =
        target.energy > kStrong && !target.immuneSwing && Threats(view, hero.at) <= 1;
    const auto fits = [&](const ComboBook::Combo& c) {
        // One that does not reel (or is about to leap) is cut once while it walks in, and
        // left before it can strike.
        if (keptOff) return c.name == "A + D + A + A + A";
        // Pressed, he keeps to what lets him go again soon; low on energy, to what takes him
        // back out of reach.
        if (pressing) return c.name == "A + D + A + A + A" || c.name == "A + A + A + A";
        if (hero.EnergyShare() < kLow) return c.fades;
        if (edge && c.forward) return false;
        // A strong one with nothing else about to strike: the combos that do the most.
        if (strong && !edge) return c.heavy;
        return true;
    };
    int count = 0;
    for (const ComboBook::Combo& c : ComboBook::All())
        count += fits(c) ? 1 : 0;
    const ComboBook::Combo* pick = &ComboBook::All().front();
    int n = random.Range(0, count);
    for (const ComboBook::Combo& c : ComboBook::All())
        if (fits(c) && n-- == 0) pick = &c;
    combo_ = pick;
    comboOnTank_ = keptOff;
    step_ = 1;  // the opening tap goes down now
    stepSince_ = now;
    return pick->steps.front().tap == ComboBook::Tap::Kick ? Press::Kick : Press::Sword;
}

FightBrain::Press FightBrain::NextComboTap(const StageView& view, const Hands& hands, double now) {
    const Hero& hero = view.hero();
    if (!combo_ || step_ >= combo_->steps.size()) return Press::None;
    if (now - stepSince_ > kComboPatience) {
        combo_ = nullptr;
        return Press::None;
    }
    const ComboBook::Step& step = combo_->steps[step_];
    if (!ComboBook::Ready(step.cue, hero)) return Press::None;
    if (!WorthGoingOn(view, step)) {
        // Nobody left in front to hit: the chain ends with the hit playing, and he is free
        // the sooner.
        combo_ = nullptr;
        return Press::None;
    }
    Press press = Press::None;
    switch (step.tap) {
        case ComboBook::Tap::Sword:
            press = hands.sword ? Press::Sword : Press::None;
            break;
        case ComboBook::Tap::Kick:
            press = hands.kick ? Press::Kick : Press::None;
            break;
        case ComboBook::Tap::Dodge:
            press = hands.dash && !hero.dashTaken ? Press::Dash : Press::None;
            break;
    }
    if (press == Press::None) return press;
    ++step_;
    stepSince_ = now;
    return press;
}

bool FightBrain::WorthGoingOn(const StageView& view, const ComboBook::Step& step) const {
    using Cue = ComboBook::Cue;
    if (step.tap == ComboBook::Tap::Dodge) return true;
    // Something is about to strike: the chain is let end, so that he is free to get away.
    if (Pressing(view)) return false;
    const bool afterDodge =
        step.cue == Cue::DodgeQueued || step.cue == Cue::Sp1Hit1 || step.cue == Cue::Sp1Hit2;
    // After the dodge he keeps away from a tank (or a hulk yet to leap) rather than wait for it.
    if (afterDodge && comboOnTank_) return false;
    // After the dodge the zombies have to come to him again.
    const SkillArea front{kComboFront.from,
                          afterDodge ? kComboFront.to + kDodgeLength : kComboFront.to,
                          kComboFront.side};
    const Hero& hero = view.hero();
    for (const Zombie& z : view.zombies()) {
        if (z.entering) continue;
        const tv::Vec2 l = Local(hero, z.at);
        if (l.x >= front.from && l.x <= front.to && l.y <= front.side) return true;
    }
    return false;
}

void FightBrain::EndComboIfOver(const Hero& hero) {
    // Free again: the combo has played out, or a blow on the hero broke it off.
    if (combo_ && ComboBook::Ready(ComboBook::Cue::Free, hero)) combo_ = nullptr;
}

FightBrain::Press FightBrain::EscapeWhileBusy(const StageView& view, const Hands& hands) const {
    const Hero& hero = view.hero();
    // Inside a chain the dash button queues rather than dodges; a skill, or a chain a blow
    // broke off, leaves it free.
    const bool chainOn =
        hero.sword > 0 || hero.kick > 0 || hero.sp1 > 0 || hero.sp2 > 0 || hero.dodgeQueued;
    if (chainOn || hero.dashTaken || !hands.dash) return Press::None;
    // A skill winding up goes where he goes: only a burst is worth spoiling it for.
    const bool blast = ComingBlast(view, hero.at) != nullptr;
    const bool trouble =
        blast || (!hero.skill && (SwingAtHero(view) || Threats(view, hero.at) >= 2));
    return trouble && DodgeHelps(view) ? Press::Dash : Press::None;
}

}  // namespace game
