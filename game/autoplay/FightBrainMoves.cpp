// Where to go: out of bursts and swings, away from a crowd, over potions, up to sword's length
// of the target, or to a waiting spot when nothing is there to fight yet.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "game/autoplay/FightBrain.h"

namespace game {

namespace {

// A far target is sometimes closed on with a dash.
constexpr float kDashFrom = 5.0f;
constexpr float kDashChance = 0.3f;
// With nothing to fight the hero waits this far short of the right edge, or of a zombie that
// is still coming in.
constexpr float kWaitShort = 3.5f;
// Out of a leap's line by this much (its volume is about a metre and a half wide).
constexpr float kLeapSide = 2.2f;
// One this weak is finished off rather than kept away from.
constexpr int32_t kFinishOff = 10;
// The hero keeps this far from the right edge while the step holds: the zombies come in there.
constexpr float kHoldBack = 1.0f;
// No zombie this close: time to pick up a potion he only half needs.
constexpr float kCalm = 4.0f;
constexpr int32_t kPotionWorth = 30;
// Walks end this far inside the area's edges.
constexpr float kEdge = 0.15f;
// A walk shorter than this is no walk: he is there. A stick leaning less than this is no push.
constexpr float kThere = 0.1f;
constexpr float kNoPush = 1e-3f;
// Out of a burst by this much more than it reaches; of its ways out, the one that leaves
// room to the nearest zombie (counted up to a few metres) is worth a little more.
constexpr float kBlastMargin = 0.3f;
constexpr float kBlastRoomWeight = 0.3f;
constexpr float kBlastRoomCounted = 4.f;
// A zombie this much beyond where it stops to swing is close enough to swing.
constexpr float kArmsRoom = 0.25f;
// He strikes from within sword's length less the first, and walks up to sword's length less
// the second; a walk shorter than the third leaves him where he stands.
constexpr float kSwordSlack = 0.1f;
constexpr float kSwordInside = 0.3f;
constexpr float kCloseEnough = 0.15f;
// The waiting spot keeps this far inside the area; nearer to it than this, he is on it.
constexpr float kWaitInside = 0.5f;
constexpr float kOnTheSpot = 0.5f;
// Ways out of a danger: eight, an eighth of a turn apart, two metres long, and at least half a
// metre of each inside the area; room to the others (counted up to three metres) counts half.
constexpr int kWays = 8;
constexpr float kWayTurn = 0.785398f;
constexpr float kWayLength = 2.0f;
constexpr float kWayLeast = 0.5f;
constexpr float kEscapeRoomWeight = 0.5f;
constexpr float kEscapeRoomCounted = 3.f;
// Refuges lie this far inside the area's ends and sides; a zombie beside the way to one counts
// less than one at it: its distance from the way is taken this many times over.
constexpr float kRefugeInsideX = 0.5f;
constexpr float kRefugeInsideZ = 0.3f;
constexpr float kWayWeight = 1.5f;

// How close a zombie comes to the straight way from `from` to `to`.
float Clearance(tv::Vec2 from, tv::Vec2 to, tv::Vec2 zombie) {
    const tv::Vec2 way = to - from;
    const float length2 = glm::dot(way, way);
    const float t =
        length2 > 1e-6f ? std::clamp(glm::dot(zombie - from, way) / length2, 0.f, 1.f) : 0;
    return glm::distance(from + way * t, zombie);
}

}  // namespace

bool FightBrain::FleeBlast(const StageView& view, Intent& out) const {
    const Hero& hero = view.hero();
    const StageView::Blast* b = ComingBlast(view, hero.at);
    if (!b) return false;
    // The blast is a box: out of it by whichever side is nearest and still in the area, and
    // not into the zombies' arms.
    const float margin = kBlastClear + kBlastMargin;
    const tv::Vec2 exits[] = {{b->at.x - margin, hero.at.y},
                              {b->at.x + margin, hero.at.y},
                              {hero.at.x, b->at.y - margin},
                              {hero.at.x, b->at.y + margin}};
    const tv::Vec2* best = nullptr;
    float bestCost = std::numeric_limits<float>::max();
    for (const tv::Vec2& e : exits) {
        if (!InArea(view.area(), e)) continue;
        const float cost = glm::distance(e, hero.at) -
                           kBlastRoomWeight * std::min(NearestDistance(view, e), kBlastRoomCounted);
        if (cost < bestCost) {
            bestCost = cost;
            best = &e;
        }
    }
    // No side of it is inside the area: as far from it as the area lets him.
    out.move = best ? WalkTo(view, *best) : EscapeFrom(view, b->at);
    return glm::length(out.move) > kNoPush;
}

bool FightBrain::Dodge(const StageView& view, const Hands& hands, Intent& out) {
    const Hero& hero = view.hero();
    if (!hands.ready || !hands.dash || hero.dashTaken || !DodgeHelps(view)) return false;
    // A running hero who lets go of the stick stops, and the stop takes back a dodge begun in
    // the same frame: he stops first and dodges in the next.
    if (hero.motion != MotionType::Run) out.press = Press::Dash;  // the stick at rest
    out.move = {0, 0};
    return true;
}

bool FightBrain::Evade(const StageView& view, const Hands& hands, Intent& out) const {
    const Zombie* z = SwingAtHero(view);
    if (!z) return false;
    const Hero& hero = view.hero();
    if (z->motion == MotionType::Action4) {
        // The leap comes straight along the line it faces down, him at its end: off that
        // line, to the side with the more room.
        const tv::Vec2 line = hero.at - z->at;
        const float length = glm::length(line);
        const tv::Vec2 across =
            length > kNoPush ? tv::Vec2{-line.y, line.x} / length : tv::Vec2{0, 1};
        const tv::Vec2 a = WalkTo(view, hero.at + across * kLeapSide);
        const tv::Vec2 b = WalkTo(view, hero.at - across * kLeapSide);
        out.move = glm::length(a) >= glm::length(b) ? a : b;
        return glm::length(out.move) > kNoPush;
    }
    if (Facing(hero, z->at) && Dodge(view, hands, out)) return true;
    out.move = EscapeFrom(view, z->at);
    return glm::length(out.move) > kNoPush;
}

bool FightBrain::Retreat(const StageView& view, double now, Intent& out) {
    const Hero& hero = view.hero();
    if (!retreating_) {
        const bool crowded = Threats(view, hero.at) >= 2 ||
                             (hero.EnergyShare() < kLow && CountNear(view, hero.at, kCrowd) >= 2);
        if (!crowded || now < retreatRestUntil_) return false;
        retreating_ = true;
        retreatUntil_ = now + kRetreatFor;
        refuge_ = Refuge(view);
    }
    if (now <= retreatUntil_ && NearestDistance(view, hero.at) < kSafe) {
        out.move = WalkTo(view, refuge_);
        if (glm::length(out.move) > kNoPush) return true;
    }
    // Far enough, or as far as he gets: he turns to fight the first that comes.
    retreating_ = false;
    retreatRestUntil_ = now + kRetreatRest;
    return false;
}

bool FightBrain::FetchPotion(const StageView& view, Intent& out) const {
    const Hero& hero = view.hero();
    const float share = hero.EnergyShare();
    if (view.potions().empty()) return false;
    // Hurt, he goes for one; with nobody near, one he would not waste half of is fetched too:
    // the area moves on and leaves it behind.
    const bool calm = NearestDistance(view, hero.at) > kCalm;
    if (share >= kHurt && !(calm && hero.full - hero.energy >= kPotionWorth)) return false;
    const Area& area = view.area();
    const tv::Vec2* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const tv::Vec2& p : view.potions()) {
        if (p.x < area.left || p.x > area.right || ComingBlast(view, p)) continue;
        const float d = glm::distance(p, hero.at);
        if (d < bestDistance) {
            bestDistance = d;
            best = &p;
        }
    }
    if (!best) return false;
    // With a zombie about to strike he deals with it first, unless he is nearly done for.
    if (Threats(view, hero.at) > 0 && share >= kLow) return false;
    out.move = WalkTo(view, *best);
    return glm::length(out.move) > kNoPush;
}

void FightBrain::Fight(const StageView& view, const Hands& hands, const Zombie& target, double now,
                       tv::Random& random, Intent& out) {
    const Hero& hero = view.hero();
    const tv::Vec2 d = target.at - hero.at;
    const float distance = glm::length(d);
    const Measure m = MeasureOf(target.kind);
    const bool facing = Facing(hero, target.at);
    // The sword reaches further than a zombie's arms: the fight is kept at that distance. A
    // zombie close enough to strike and not reeling is given room first; a tank never reels,
    // and it and a hulk yet to leap are met only while they walk in.
    // (One blow from its end it is simply finished off.)
    const bool keptOff = KeptOff(target) && target.energy > kFinishOff;
    const float tooClose = keptOff ? kTankClose : target.stops + kArmsRoom;
    if (distance < tooClose && (keptOff || target.motion != MotionType::Damage)) {
        if (facing && Dodge(view, hands, out)) return;
        if (keptOff) {  // no room behind him: out and round it
            out.move = EscapeFrom(view, target.at);
            if (glm::length(out.move) > kNoPush) return;
        }
    }
    if (distance > m.sword - kSwordSlack) {
        // Up to sword's length of it, not into its arms, and not up to the right edge, where
        // the next zombies come in: they are let come.
        tv::Vec2 spot = target.at - d / distance * (m.sword - kSwordInside);
        if (!view.area().arrow) spot.x = std::min(spot.x, view.area().right - kHoldBack);
        out.move = WalkTo(view, spot);
        if (glm::length(out.move) < kCloseEnough) {
            out.move = {0, 0};
            if (!facing) out.move = d;
            return;
        }
        // Not into the arms of one whose swing no blow stops.
        if (distance > kDashFrom && !target.immuneSwing && hands.ready && hands.dash &&
            !hero.dashTaken && glm::length(out.move) > kNoPush && random.Value() < kDashChance)
            out.press = Press::Dash;  // the tip's "-> & D"
        return;
    }
    if (!facing) {
        out.move = d;  // one frame's push turns him
        return;
    }
    if (hands.ready && hands.sword) out.press = StartCombo(view, target, now, random);
}

void FightBrain::Wait(const StageView& view, Intent& out) const {
    // Nothing to fight yet: stand a little short of where zombies come in, facing on.
    const Hero& hero = view.hero();
    const Area& area = view.area();
    float comingX = area.right;
    float comingZ = hero.at.y;
    float best = std::numeric_limits<float>::max();
    for (const Zombie& z : view.zombies()) {
        if (!z.entering || !Reachable(area, z.at)) continue;
        const float d = glm::distance(z.at, hero.at);
        if (d < best) {
            best = d;
            comingX = z.at.x;
            comingZ = z.at.y;
        }
    }
    const tv::Vec2 spot{
        std::clamp(comingX - kWaitShort, area.left + kWaitInside, area.right - kWaitInside),
        std::clamp(comingZ, area.nearZ + kWaitInside, area.farZ - kWaitInside)};
    if (glm::distance(spot, hero.at) > kOnTheSpot) out.move = WalkTo(view, spot);
}

tv::Vec2 FightBrain::WalkTo(const StageView& view, tv::Vec2 to) {
    // The frame update keeps him inside the area, and pushing against its right edge while the
    // step holds leaves him standing there: walk only as far as the area goes.
    const Area& area = view.area();
    tv::Vec2 end = to;
    end.y = std::clamp(end.y, area.nearZ + kEdge, area.farZ - kEdge);
    end.x = std::max(end.x, area.left + kEdge);
    if (!area.arrow) end.x = std::min(end.x, area.right - kEdge);
    const tv::Vec2 d = end - view.hero().at;
    return glm::length(d) < kThere ? tv::Vec2{0, 0} : d;
}

tv::Vec2 FightBrain::EscapeFrom(const StageView& view, tv::Vec2 danger) {
    // Of eight ways out, the one that ends farthest from the danger and from the others,
    // as far as the area lets him go.
    const Hero& hero = view.hero();
    tv::Vec2 best{0, 0};
    float bestScore = -std::numeric_limits<float>::max();
    for (int i = 0; i < kWays; ++i) {
        const float a = static_cast<float>(i) * kWayTurn;
        const tv::Vec2 way =
            WalkTo(view, hero.at + tv::Vec2{std::cos(a), std::sin(a)} * kWayLength);
        if (glm::length(way) < kWayLeast) continue;
        const tv::Vec2 end = hero.at + way;
        const float score =
            glm::distance(end, danger) +
            kEscapeRoomWeight * std::min(NearestDistance(view, end), kEscapeRoomCounted);
        if (score > bestScore) {
            bestScore = score;
            best = way;
        }
    }
    return best;
}

tv::Vec2 FightBrain::Refuge(const StageView& view) {
    // Of a few points spread over the area, the one with the most room around it and on the
    // way to it.
    const Area& area = view.area();
    const Hero& hero = view.hero();
    tv::Vec2 best = hero.at;
    float bestScore = -1;
    constexpr int kColumns = 5, kRows = 3;
    for (int i = 0; i < kColumns; ++i) {
        for (int j = 0; j < kRows; ++j) {
            const tv::Vec2 p{area.left + kRefugeInsideX +
                                 (area.right - area.left - 2 * kRefugeInsideX) * i / (kColumns - 1),
                             area.nearZ + kRefugeInsideZ +
                                 (area.farZ - area.nearZ - 2 * kRefugeInsideZ) * j / (kRows - 1)};
            float score = std::numeric_limits<float>::max();
            for (const Zombie& z : view.zombies()) {
                if (z.entering) continue;
                score = std::min(
                    {score, glm::distance(z.at, p), kWayWeight * Clearance(hero.at, p, z.at)});
            }
            if (score > bestScore) {
                bestScore = score;
                best = p;
            }
        }
    }
    return best;
}

int FightBrain::CountNear(const StageView& view, tv::Vec2 at, float radius) {
    int n = 0;
    for (const Zombie& z : view.zombies())
        if (!z.entering && glm::distance(z.at, at) <= radius) ++n;
    return n;
}

float FightBrain::NearestDistance(const StageView& view, tv::Vec2 at) {
    float best = std::numeric_limits<float>::max();
    for (const Zombie& z : view.zombies())
        if (!z.entering) best = std::min(best, glm::distance(z.at, at));
    return best;
}

}  // namespace game
