// The hero's chains and skills played in the arena: a sparring zombie stands in the reach of
// every attack volume of the hero, and each row presses the buttons at given game times and
// lists what plays, by the time it shows:
//   "attack_normal 2"  an animator parameter of the hero changes (also "root on"/"root off")
//   "hit 12"           the sparring zombie loses 12 energy through a real contact
//   "hurt 10"          the hero loses 10 energy (the zombie's own attack)
//   "fx Trail N1"      an effect object is made from the template of that name
//   "sound Kick2"      the hero's side asks the sound manager for a sound
//   "motion Action2"   the hero's motion type changes (rows that watch it)
//   "rest"             every counter, flag and parameter of the chains and skills is back
//                      at rest: the final reset
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <set>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "tests/game/combos/ArenaFixture.h"

namespace game::test {
namespace {

// What a row can press. D and Dp click the same button; the joystick held at that moment decides
// whether a dodge (D) or a dash (Dp) comes of it.
enum class Button {
    A,   // sword
    K,   // kick
    D,   // dash button, joystick at rest
    Dp,  // dash button, joystick pushed right
    S1,  // special skills
    S2,
    S3,
    Z1,  // the sparring zombie's attack 1, which reaches the hero
};

// A press at a time counted from the end of the scene's first frame. The presses of a row must be
// listed in order of time, because Play walks them with one index and would hold an earlier one
// back behind a later one.
struct Press {
    double time;
    Button button;
};

// Serves both for what a row expects and for what the driver recorded; a recorded event keeps late
// at 0. The text must match letter for letter.
struct Expect {
    double time;
    std::string what;
    double late = 0;  // how much later it may show: events that follow a physics contact
};

// An event that follows a contact, and so a physics step.
Expect Contact(double time, std::string what) {
    // With a frame of 0.01 s and a physics step of 1/60 s the slack is about 0.027 s, so
    // Contact(0.2, ...) takes a hit from 0.2 to about 0.227 but none before 0.2.
    return {time, std::move(what), kContactLag};
}

// The events may stand in another order than time, since Check looks each one up by text and time;
// in Special2 the end at 1.5 comes after a sound at 1.65. An event that happens twice must be
// listed twice.
struct Row {
    const char* name;
    std::vector<Press> presses;
    std::vector<Expect> events;
    // Off by default: a row that does not set it gets no motion events, so it need not list them.
    bool watchMotion = false;
};

// GoogleTest picks this up by the argument's type, so a failing row is shown by its name and not
// by a dump of its bytes.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

// The place of a name here is its index in Snapshot::params, and the name itself goes into the
// event text, as in "dash 1".
constexpr std::array<const char*, 7> kParameters = {
    "attack_normal", "kick", "attack_s1", "attack_s2", "dash", "dodge", "attack_special"};

// Template names counted as effects. An object whose name is not here makes no event, so a new
// effect must be added to be seen by the rows.
constexpr std::array<const char*, 13> kEffects = {
    "Trail N0",   "Trail N1",   "Trail N2",   "Trail N3",  "Trail S1-0", "Trail S1-1", "Trail S1-2",
    "Trail S2-0", "Trail S2-1", "Trail S2-2", "Special 1", "Special 2",  "Special 3"};

// The sounds of the hero's side; the sparring zombie's cries are left out.
const std::set<std::string> kHeroSounds = {
    "SwordSwing",       "Kick2",      "TorvaneSP1Attack1_2", "TorvaneSP1Attack3",
    "TorvaneSP2Attack", "TorvaneSP1", "TorvaneSP3",          "TorvaneHit"};

// There is no default case, so that a compiler can warn when MotionType gains a value not named
// here; the "?" at the end is for a value that no case names.
const char* MotionName(MotionType m) {
    switch (m) {
        case MotionType::Idle:
            return "Idle";
        case MotionType::Run:
            return "Run";
        case MotionType::Action1:
            return "Action1";
        case MotionType::Action2:
            return "Action2";
        case MotionType::Action3:
            return "Action3";
        case MotionType::Action4:
            return "Action4";
        case MotionType::Die:
            return "Die";
        case MotionType::Damage:
            return "Damage";
    }
    return "?";
}

std::string Show(const std::vector<Expect>& events) {
    std::string s;
    for (const Expect& e : events)
        s += fmt::format("  {:.2f} {}\n", e.time, e.what);
    return s;
}

// Presses the buttons at their times and records what plays.
class ChainDriver : public ArenaFixture {
protected:
    // The hero's and the zombie's state at one moment. Compare sets two of these side by side, so
    // a thing that starts and ends within one frame leaves no mark here.
    struct Snapshot {
        std::array<int, kParameters.size()> params{};
        std::array<size_t, kEffects.size()> effects{};
        bool root = false;
        MotionType motion = MotionType::Idle;
        int32_t heroEnegy = 0;
        int32_t targetEnegy = 0;
        bool rest = true;
    };

    // Plays the presses into a freshly loaded arena for the given game time and leaves what
    // happened in events. State changes come from comparing snapshots, sounds from the trace
    // afterwards, so events is not in time order when this returns.
    void Play(const std::vector<Press>& presses, bool watchMotion, double seconds) {
        Load("Arena");
        // Time zero is after the first frame, when the characters have started; the marks in log
        // and trace taken here keep what the loading wrote out of the results.
        start = Now();
        logStart = log.size();
        // The first look must come before the first press, or the change made by a press at 0
        // would have nothing to be compared with.
        last = Take();
        size_t next = 0;
        const size_t soundsBefore = trace.size();
        while (Since() < seconds) {
            bool pressed = false;
            // The game time is a sum of 0.01 steps and may fall a hair short of 0.55; without the
            // 1e-6 such a press would go out a frame late. The while lets presses of the same time
            // go out together.
            while (next < presses.size() && presses[next].time <= Since() + 1e-6) {
                Fire(presses[next++].button);
                pressed = true;
            }
            // A click changes state at once, before any frame runs. Looking here stamps it with
            // the time of the press, so "attack_normal 1" shows at 0; what the frame then does is
            // stamped below with the time the frame began.
            if (pressed) Compare(Since(), watchMotion);
            world.Step(kFrame);
            Compare(LastFrame() - start, watchMotion);
            AfterFrame();
        }
        // A sound leaves no state to compare, so it is read from the trace, which has its own
        // times. Those are game times and need start taken off.
        for (size_t i = soundsBefore; i < trace.size(); ++i) {
            const std::string& text = trace[i].text;
            // The space after "sound" keeps the two kinds apart. A dropped sound counts as well,
            // since the rows list what was asked for, not what was heard.
            for (std::string_view kind : {"sound ", "sound-dropped "}) {
                if (text.rfind(kind, 0) != 0) continue;
                const std::string name = text.substr(kind.size());
                if (kHeroSounds.count(name))
                    events.push_back({trace[i].time - start, "sound " + name});
            }
        }
    }

    double Since() const { return Now() - start; }

    // Called after every frame once its changes are recorded; ChainPose uses it to pass the hero's
    // parameters on.
    virtual void AfterFrame() {}

    // Sets the joystick for the length of one click and then lets go. RefreshAxes makes the new
    // axes count at once, since no frame runs between setting them and the click.
    void Fire(Button b) {
        CharacterControl& hero = Hero();
        auto* input = world.GetSystem<tv::Input>();
        input->SetScriptAxes({b == Button::Dp ? 1.0f : 0.0f, 0.0f});
        input->RefreshAxes();
        switch (b) {
            case Button::A:
                hero.ClickAction1();
                break;
            case Button::K:
                hero.ClickKick();
                break;
            case Button::D:
            case Button::Dp:
                hero.ClickDash();
                break;
            case Button::S1:
                hero.ClickAction2();
                break;
            case Button::S2:
                hero.ClickAction3();
                break;
            case Button::S3:
                hero.ClickAction4();
                break;
            case Button::Z1:
                Target().ClickActionJombie();
                break;
        }
        // Left pushed, the joystick could steer the hero in the next frames and take him out of
        // the zombie's reach.
        input->SetScriptAxes({0.0f, 0.0f});
        input->RefreshAxes();
    }

    // Reads everything afresh and changes nothing in the world, so it may be called any number of
    // times between frames.
    Snapshot Take() {
        Snapshot s;
        CharacterControl& hero = Hero();
        for (size_t i = 0; i < kParameters.size(); ++i)
            s.params[i] = AnimInt(hero, kParameters[i]);
        // Counts living objects by name, so the number falls again when an effect is gone.
        for (size_t i = 0; i < kEffects.size(); ++i)
            s.effects[i] = CountNamed(kEffects[i]);
        s.root = hero.animatorModel->applyRootMotion;
        s.motion = hero.motionType;
        s.heroEnegy = hero.Enegy;
        s.targetEnegy = Target().Enegy;
        const auto none = [](const auto& flags) {
            return std::none_of(flags.begin(), flags.end(), [](bool f) { return f; });
        };
        // Rest needs all of these at once. In DashAfterTheThirdSwordPressIsUsedUp attack_normal is
        // 0 at 2.15, yet the dash press is still held and rest comes at 3.47, when the kick's
        // reset frees it. A new flag of the chains belongs in this list, or rest could show too
        // early.
        s.rest = hero.normalAttackCount == 0 && hero.kickAttackCount == 0 &&
                 hero.sp1AttackCount == 0 && hero.sp2AttackCount == 0 && none(hero.attackNoraml) &&
                 none(hero.attackKick) && none(hero.attackSp1) && none(hero.attackSp2) &&
                 !hero.buttonAction1 && !hero.buttonAction2 && !hero.buttonAction3 &&
                 !hero.buttonAction4 && !hero.buttonDash && !hero.isDash && !hero.isDodgeBack &&
                 !s.root && hero.motionType == MotionType::Idle &&
                 std::all_of(s.params.begin(), s.params.end(), [](int v) { return v == 0; });
        return s;
    }

    // What changed since the last look, as happened at game time t.
    void Compare(double t, bool watchMotion) {
        // One new snapshot serves all the comparisons, so that they speak of the same moment.
        const Snapshot now = Take();
        for (size_t i = 0; i < kParameters.size(); ++i)
            if (now.params[i] != last.params[i])
                Add(t, fmt::format("{} {}", kParameters[i], now.params[i]));
        // One event for each added object: a count going from 1 to 3 gives two "fx" events, and a
        // falling count gives none.
        for (size_t i = 0; i < kEffects.size(); ++i)
            for (size_t n = last.effects[i]; n < now.effects[i]; ++n)
                Add(t, fmt::format("fx {}", kEffects[i]));
        if (now.root != last.root) Add(t, now.root ? "root on" : "root off");
        if (watchMotion && now.motion != last.motion)
            Add(t, fmt::format("motion {}", MotionName(now.motion)));
        // Energy counts when it falls, and by the sum of the frame: losses of 10 and 20 in one
        // frame would show as one "hit 30". A rise is not an event.
        if (now.targetEnegy < last.targetEnegy)
            Add(t, fmt::format("hit {}", last.targetEnegy - now.targetEnegy));
        if (now.heroEnegy < last.heroEnegy)
            Add(t, fmt::format("hurt {}", last.heroEnegy - now.heroEnegy));
        // Only the step from not at rest to at rest is told, so a hero who has done nothing gives
        // no "rest".
        if (now.rest && !last.rest) Add(t, "rest");
        // Without this the same change would be told again at every later look.
        last = now;
    }

    void Add(double t, std::string what) { events.push_back({t, std::move(what)}); }

    // Passes over objects already marked destroyed but still in the world's list; the name must
    // match in full.
    size_t CountNamed(std::string_view name) const {
        return static_cast<size_t>(
            std::count_if(world.objects().begin(), world.objects().end(),
                          [name](const auto& o) { return !o->destroyed() && o->name() == name; }));
    }

    // Set by Play: the game time from which the times of a row are counted.
    double start = 0;
    size_t logStart = 0;
    Snapshot last;
    std::vector<Expect> events;
};

class ChainTimeline : public ChainDriver, public ::testing::WithParamInterface<Row> {
protected:
    // Every expected event must show at its time (or up to its lateness after), and nothing
    // else may show.
    void Check(const Row& row) {
        // Sorted for the report and so that an expected event takes the earliest match; the record
        // itself has the sounds at its end.
        std::vector<Expect> actual = events;
        std::sort(actual.begin(), actual.end(),
                  [](const Expect& a, const Expect& b) { return a.time < b.time; });
        // Marks recorded events already taken, so one cannot answer for two: the ten equal sword
        // sounds in Special2 need ten recorded ones.
        std::vector<bool> used(actual.size(), false);
        std::vector<Expect> missing;
        for (const Expect& e : row.events) {
            bool found = false;
            for (size_t i = 0; i < actual.size() && !found; ++i) {
                if (used[i] || actual[i].what != e.what) continue;
                // The slack is one-sided: a hit that shows before its time is as wrong as one that
                // is too late. The 1e-6 covers the rounding of summed frame times.
                if (actual[i].time < e.time - 1e-6 || actual[i].time > e.time + e.late + 1e-6)
                    continue;
                used[i] = found = true;
            }
            if (!found) missing.push_back(e);
        }
        // Whatever no expected event took is a failure too, such as a second hit of one swing or a
        // sound the row does not list.
        std::vector<Expect> extra;
        for (size_t i = 0; i < actual.size(); ++i)
            if (!used[i]) extra.push_back(actual[i]);
        // One check with the whole record in its message, so an event at a shifted time can be
        // seen both as missing and as unexpected.
        EXPECT_TRUE(missing.empty() && extra.empty()) << "missing:\n"
                                                      << Show(missing) << "unexpected:\n"
                                                      << Show(extra) << "all that played:\n"
                                                      << Show(actual);
    }
};

// Sword hits: window at +0.2 (+0.4 for hit 4), trail at +0.05/+0.1/+0.1/+0.2, end after
// 0.75/0.5/0.9/0.91. Kicks: window at +0.2, end after 0.47/0.54. SP1: window at +0.2, trail
// at +0.3, end after 0.56/0.47/1.03. SP2: window at +0.17/+0.22/+0.34, trail at
// +0.3/+0.4/+0.4, end after 1.04/1.08/1.19. Dash 0.3 s, dodge 0.47 s.
const Row kRows[] = {
    {"TipAKK_KickTwoAfterTheSwordReset",
     {{0, Button::A}, {0.55, Button::K}, {0.6, Button::K}},
     {{0, "attack_normal 1"},
      {0.05, "fx Trail N0"},
      {0.05, "sound SwordSwing"},
      Contact(0.2, "hit 10"),
      {0.55, "kick 1"},
      {0.55, "root on"},
      {0.75, "attack_normal 0"},
      Contact(0.75, "hit 20"),
      {1.02, "kick 2"},
      {1.02, "sound Kick2"},
      Contact(1.22, "hit 15"),
      {1.56, "kick 0"},
      {1.56, "root off"},
      {1.56, "rest"}}},
    // Kick 1 opens on the sword's volume while the sword's window holds it open, so it
    // meets no body anew; kick 2 starts while the sword flag is still set.
    {"TipAKK_KickTwoInsideTheSwordChain",
     {{0, Button::A}, {0.05, Button::K}, {0.1, Button::K}},
     {{0, "attack_normal 1"},
      {0.05, "fx Trail N0"},
      {0.05, "sound SwordSwing"},
      {0.05, "kick 1"},
      {0.05, "root on"},
      Contact(0.2, "hit 10"),
      {0.52, "kick 2"},
      {0.52, "sound Kick2"},
      Contact(0.72, "hit 25"),
      {0.75, "attack_normal 0"},
      {1.06, "kick 0"},
      {1.06, "root off"},
      {1.06, "rest"}}},
    {"TipAKAAA",
     {{0, Button::A}, {0.55, Button::K}, {0.6, Button::A}, {1.5, Button::A}, {2.6, Button::A}},
     {{0, "attack_normal 1"},     {0.05, "fx Trail N0"},
      {0.05, "sound SwordSwing"}, Contact(0.2, "hit 10"),
      {0.55, "kick 1"},           {0.55, "root on"},
      {0.75, "attack_normal 0"},  Contact(0.75, "hit 20"),
      {1.02, "attack_s2 1"},      Contact(1.19, "hit 30"),
      {1.32, "fx Trail S2-0"},    {1.32, "sound TorvaneSP2Attack"},
      {2.06, "attack_s2 2"},      Contact(2.28, "hit 40"),
      {2.46, "fx Trail S2-1"},    {2.46, "sound TorvaneSP2Attack"},
      {3.14, "attack_s2 3"},      Contact(3.48, "hit 50"),
      {3.54, "fx Trail S2-2"},    {3.54, "sound TorvaneSP2Attack"},
      {4.33, "attack_s2 0"},      {4.33, "kick 0"},
      {4.33, "root off"},         {4.33, "rest"}}},
    {"TipAAKAAA",
     {{0, Button::A},
      {0.1, Button::A},
      {1.1, Button::K},
      {1.2, Button::A},
      {2.0, Button::A},
      {3.0, Button::A}},
     {{0, "attack_normal 1"},
      {0.05, "fx Trail N0"},
      {0.05, "sound SwordSwing"},
      Contact(0.2, "hit 10"),
      {0.75, "attack_normal 2"},
      {0.85, "fx Trail N1"},
      {0.85, "sound SwordSwing"},
      Contact(0.95, "hit 12"),
      {1.1, "kick 1"},
      {1.1, "root on"},
      {1.25, "attack_normal 0"},
      Contact(1.3, "hit 20"),
      {1.57, "attack_s2 1"},
      Contact(1.74, "hit 30"),
      {1.87, "fx Trail S2-0"},
      {1.87, "sound TorvaneSP2Attack"},
      {2.61, "attack_s2 2"},
      Contact(2.83, "hit 40"),
      {3.01, "fx Trail S2-1"},
      {3.01, "sound TorvaneSP2Attack"},
      {3.69, "attack_s2 3"},
      Contact(4.03, "hit 50"),
      {4.09, "fx Trail S2-2"},
      {4.09, "sound TorvaneSP2Attack"},
      {4.88, "attack_s2 0"},
      {4.88, "kick 0"},
      {4.88, "root off"},
      {4.88, "rest"}}},
    {"TipADAAA",
     {{0, Button::A}, {0.1, Button::D}, {0.2, Button::A}, {1.5, Button::A}, {2.0, Button::A}},
     {{0, "attack_normal 1"},
      {0.05, "fx Trail N0"},
      {0.05, "sound SwordSwing"},
      Contact(0.2, "hit 10"),
      {0.75, "dodge 1"},
      {0.75, "root on"},
      {1.22, "attack_s1 1"},
      Contact(1.42, "hit 15"),
      {1.52, "fx Trail S1-0"},
      {1.52, "sound TorvaneSP1Attack1_2"},
      {1.78, "attack_s1 2"},
      Contact(1.98, "hit 20"),
      {2.08, "fx Trail S1-1"},
      {2.08, "sound TorvaneSP1Attack1_2"},
      {2.25, "attack_s1 3"},
      Contact(2.45, "hit 30"),
      {2.55, "fx Trail S1-2"},
      {2.55, "sound TorvaneSP1Attack3"},
      {3.28, "attack_s1 0"},
      {3.28, "dodge 0"},
      {3.28, "root off"},
      {3.28, "attack_normal 0"},
      {3.28, "rest"}}},
    {"TipAADAAA",
     {{0, Button::A},
      {0.1, Button::A},
      {0.2, Button::D},
      {0.3, Button::A},
      {2.0, Button::A},
      {2.5, Button::A}},
     {{0, "attack_normal 1"},
      {0.05, "fx Trail N0"},
      {0.05, "sound SwordSwing"},
      Contact(0.2, "hit 10"),
      {0.75, "attack_normal 2"},
      {0.85, "fx Trail N1"},
      {0.85, "sound SwordSwing"},
      Contact(0.95, "hit 12"),
      {1.25, "dodge 1"},
      {1.25, "root on"},
      {1.72, "attack_s1 1"},
      Contact(1.92, "hit 15"),
      {2.02, "fx Trail S1-0"},
      {2.02, "sound TorvaneSP1Attack1_2"},
      {2.28, "attack_s1 2"},
      Contact(2.48, "hit 20"),
      {2.58, "fx Trail S1-1"},
      {2.58, "sound TorvaneSP1Attack1_2"},
      {2.75, "attack_s1 3"},
      Contact(2.95, "hit 30"),
      {3.05, "fx Trail S1-2"},
      {3.05, "sound TorvaneSP1Attack3"},
      {3.78, "attack_s1 0"},
      {3.78, "dodge 0"},
      {3.78, "root off"},
      {3.78, "attack_normal 0"},
      {3.78, "rest"}}},
    {"TipDash_OutsideTheSwordChain",
     {{0, Button::Dp}},
     {{0, "dash 1"}, {0, "root on"}, {0.3, "dash 0"}, {0.3, "root off"}, {0.3, "rest"}}},
    {"TipDash_QueuedDuringSwordHit1",
     {{0, Button::A}, {0.1, Button::Dp}},
     {{0, "attack_normal 1"},
      {0.05, "fx Trail N0"},
      {0.05, "sound SwordSwing"},
      Contact(0.2, "hit 10"),
      {0.75, "dash 1"},
      {0.75, "root on"},
      {1.05, "dash 0"},
      {1.05, "root off"},
      {1.05, "attack_normal 0"},
      {1.05, "rest"}}},
    {"SwordPressedFiveTimesDuringHit1",
     {{0, Button::A}, {0.1, Button::A}, {0.2, Button::A}, {0.3, Button::A}, {0.4, Button::A}},
     {{0, "attack_normal 1"},
      {0.05, "fx Trail N0"},
      {0.05, "sound SwordSwing"},
      Contact(0.2, "hit 10"),
      {0.75, "attack_normal 2"},
      {0.85, "fx Trail N1"},
      {0.85, "sound SwordSwing"},
      Contact(0.95, "hit 12"),
      {1.25, "attack_normal 0"},
      {1.25, "rest"}}},
    {"FullSwordChain",
     {{0, Button::A}, {0.5, Button::A}, {1.0, Button::A}, {2.0, Button::A}},
     {{0, "attack_normal 1"},
      {0.05, "fx Trail N0"},
      {0.05, "sound SwordSwing"},
      Contact(0.2, "hit 10"),
      {0.75, "attack_normal 2"},
      {0.85, "fx Trail N1"},
      {0.85, "sound SwordSwing"},
      Contact(0.95, "hit 12"),
      {1.25, "attack_normal 3"},
      {1.35, "fx Trail N2"},
      {1.35, "sound SwordSwing"},
      Contact(1.45, "hit 14"),
      {2.15, "attack_normal 4"},
      {2.35, "fx Trail N3"},
      {2.35, "sound SwordSwing"},
      Contact(2.55, "hit 20"),
      {3.06, "attack_normal 0"},
      {3.06, "rest"}}},
    // A dash pressed after the third sword press is used up, and the dash button stays dead
    // until a kick's reset frees it.
    {"DashAfterTheThirdSwordPressIsUsedUp",
     {{0, Button::A},
      {0.1, Button::A},
      {0.9, Button::A},
      {1.0, Button::Dp},
      {2.3, Button::Dp},
      {3.0, Button::K},
      {3.6, Button::Dp}},
     {{0, "attack_normal 1"},
      {0.05, "fx Trail N0"},
      {0.05, "sound SwordSwing"},
      Contact(0.2, "hit 10"),
      {0.75, "attack_normal 2"},
      {0.85, "fx Trail N1"},
      {0.85, "sound SwordSwing"},
      Contact(0.95, "hit 12"),
      {1.25, "attack_normal 3"},
      {1.35, "fx Trail N2"},
      {1.35, "sound SwordSwing"},
      Contact(1.45, "hit 14"),
      {2.15, "attack_normal 0"},
      {3.0, "kick 1"},
      Contact(3.2, "hit 10"),
      {3.47, "kick 0"},
      {3.47, "rest"},
      {3.6, "dash 1"},
      {3.6, "root on"},
      {3.9, "dash 0"},
      {3.9, "root off"},
      {3.9, "rest"}}},
    {"KickAloneThenKickTwo",
     {{0, Button::K}, {0.2, Button::K}},
     {{0, "kick 1"},
      Contact(0.2, "hit 10"),
      {0.47, "kick 2"},
      {0.47, "sound Kick2"},
      Contact(0.67, "hit 15"),
      {1.01, "kick 0"},
      {1.01, "rest"}}},
    {"SwordPressDuringKick1BeatsASecondKick",
     {{0, Button::A}, {0.55, Button::K}, {0.6, Button::K}, {0.65, Button::A}},
     {{0, "attack_normal 1"},
      {0.05, "fx Trail N0"},
      {0.05, "sound SwordSwing"},
      Contact(0.2, "hit 10"),
      {0.55, "kick 1"},
      {0.55, "root on"},
      {0.75, "attack_normal 0"},
      Contact(0.75, "hit 20"),
      {1.02, "attack_s2 1"},
      Contact(1.19, "hit 30"),
      {1.32, "fx Trail S2-0"},
      {1.32, "sound TorvaneSP2Attack"},
      {2.06, "attack_s2 0"},
      {2.06, "kick 0"},
      {2.06, "root off"},
      {2.06, "rest"}}},
    // A dodge started outside a sword hit queues nothing: the sword starts at once, and the
    // dodge's reset then cuts the sword chain short.
    {"SwordDuringADirectDodge",
     {{0, Button::D}, {0.1, Button::A}},
     {{0, "dodge 1"},
      {0, "root on"},
      {0.1, "attack_normal 1"},
      {0.15, "fx Trail N0"},
      {0.15, "sound SwordSwing"},
      Contact(0.3, "hit 10"),
      {0.47, "dodge 0"},
      {0.47, "root off"},
      {0.47, "attack_normal 0"},
      {0.85, "rest"}}},
    // The flinch's end clears the chain, the mark for hit 3 with it; hit 2, already started,
    // still opens its window, and its end routine only clears the sword press.
    {"SwordChainCutByAHitOnTheHero",
     {{0, Button::A}, {0.1, Button::A}, {0.15, Button::Z1}, {0.8, Button::A}},
     {{0, "attack_normal 1"},
      {0.05, "fx Trail N0"},
      {0.05, "sound SwordSwing"},
      Contact(0.2, "hit 10"),
      Contact(0.55, "hurt 10"),
      Contact(0.55, "sound TorvaneHit"),
      {0.75, "attack_normal 2"},
      {0.85, "fx Trail N1"},
      {0.85, "sound SwordSwing"},
      Contact(0.86, "attack_normal 0"),
      Contact(0.95, "hit 12"),
      {1.25, "rest"}}},
    // Presses that no routine would ever play out are dropped when the last chain routine
    // ends, so the hero can move again. Here a kick queued behind a dash that the third sword
    // press has dropped; the dash press stays used up until the next kick's reset.
    {"KickQueuedBehindADroppedDash",
     {{0, Button::A},
      {0.1, Button::A},
      {0.2, Button::Dp},
      {0.9, Button::A},
      {1.0, Button::K},
      {2.5, Button::K}},
     {{0, "attack_normal 1"},
      {0.05, "fx Trail N0"},
      {0.05, "sound SwordSwing"},
      Contact(0.2, "hit 10"),
      {0.75, "attack_normal 2"},
      {0.85, "fx Trail N1"},
      {0.85, "sound SwordSwing"},
      Contact(0.95, "hit 12"),
      {1.25, "attack_normal 3"},
      {1.35, "fx Trail N2"},
      {1.35, "sound SwordSwing"},
      Contact(1.45, "hit 14"),
      {2.15, "attack_normal 0"},
      {2.5, "kick 1"},
      Contact(2.7, "hit 10"),
      {2.97, "kick 0"},
      {2.97, "rest"}}},
    // A dodge hands over to its queued kick; a sword press during that kick marks SP1 hit 1,
    // which only a dodge's end could start.
    {"SwordPressDuringTheKickADodgeStarted",
     {{0, Button::A}, {0.1, Button::D}, {0.2, Button::K}, {1.3, Button::A}},
     {{0, "attack_normal 1"},
      {0.05, "fx Trail N0"},
      {0.05, "sound SwordSwing"},
      Contact(0.2, "hit 10"),
      {0.75, "dodge 1"},
      {0.75, "root on"},
      {1.22, "kick 1"},
      Contact(1.42, "hit 20"),
      {1.69, "kick 0"},
      {1.69, "root off"},
      {1.69, "attack_normal 0"},
      {1.69, "dodge 0"},
      {1.69, "rest"}}},
    // A kick queued behind a dodge that hands over to the SP1 chain instead.
    {"KickQueuedBehindADodgeThatGoesToSp1",
     {{0, Button::A}, {0.1, Button::D}, {0.15, Button::K}, {0.2, Button::A}},
     {{0, "attack_normal 1"},
      {0.05, "fx Trail N0"},
      {0.05, "sound SwordSwing"},
      Contact(0.2, "hit 10"),
      {0.75, "dodge 1"},
      {0.75, "root on"},
      {1.22, "attack_s1 1"},
      Contact(1.42, "hit 15"),
      {1.52, "fx Trail S1-0"},
      {1.52, "sound TorvaneSP1Attack1_2"},
      {1.78, "attack_s1 0"},
      {1.78, "dodge 0"},
      {1.78, "root off"},
      {1.78, "attack_normal 0"},
      {1.78, "rest"}}},
    // Skills: window and effect at +1.2/+1.2/+1.05 with the volume's own power, end at +1.5.
    {"Special1PressedAgainWhileItRuns",
     {{0, Button::S1}, {0.5, Button::S1}, {1.6, Button::S1}},
     {{0, "attack_special 1"},
      {0, "motion Action2"},
      Contact(1.2, "hit 33"),
      {1.2, "fx Special 1"},
      {1.2, "sound TorvaneSP1"},
      {1.5, "attack_special 0"},
      {1.5, "motion Idle"},
      {1.5, "rest"},
      {1.6, "attack_special 1"},
      {1.6, "motion Action2"},
      Contact(2.8, "hit 33"),
      {2.8, "fx Special 1"},
      {2.8, "sound TorvaneSP1"},
      {3.1, "attack_special 0"},
      {3.1, "motion Idle"},
      {3.1, "rest"}},
     true},
    {"Special2",
     {{0, Button::S2}},
     {{0, "attack_special 2"},
      {0, "motion Action3"},
      Contact(1.2, "hit 44"),
      {1.2, "fx Special 2"},
      {1.2, "sound SwordSwing"},
      {1.25, "sound SwordSwing"},
      {1.3, "sound SwordSwing"},
      {1.35, "sound SwordSwing"},
      {1.4, "sound SwordSwing"},
      {1.45, "sound SwordSwing"},
      {1.5, "sound SwordSwing"},
      {1.55, "sound SwordSwing"},
      {1.6, "sound SwordSwing"},
      {1.65, "sound SwordSwing"},
      {1.5, "attack_special 0"},
      {1.5, "motion Idle"},
      {1.5, "rest"}},
     true},
    {"Special3SharesSkill2sMotion",
     {{0, Button::S3}},
     {{0, "attack_special 3"},
      {0, "motion Action3"},
      Contact(1.05, "hit 55"),
      {1.05, "fx Special 3"},
      {1.05, "sound TorvaneSP3"},
      {1.5, "attack_special 0"},
      {1.5, "motion Idle"},
      {1.5, "rest"}},
     true},
    // The first skill's end sets Idle while the second still runs.
    {"Skills1And2Together",
     {{0, Button::S1}, {0.3, Button::S2}},
     {{0, "attack_special 1"},    {0, "motion Action2"},
      {0.3, "attack_special 2"},  {0.3, "motion Action3"},
      Contact(1.2, "hit 33"),     {1.2, "fx Special 1"},
      {1.2, "sound TorvaneSP1"},  Contact(1.5, "hit 44"),
      {1.5, "fx Special 2"},      {1.5, "sound SwordSwing"},
      {1.55, "sound SwordSwing"}, {1.6, "sound SwordSwing"},
      {1.65, "sound SwordSwing"}, {1.7, "sound SwordSwing"},
      {1.75, "sound SwordSwing"}, {1.8, "sound SwordSwing"},
      {1.85, "sound SwordSwing"}, {1.9, "sound SwordSwing"},
      {1.95, "sound SwordSwing"}, {1.5, "attack_special 0"},
      {1.5, "motion Idle"},       {1.8, "rest"}},
     true},
    {"SkillDuringSwordHit1",
     {{0, Button::A}, {0.1, Button::S1}},
     {{0, "attack_normal 1"},
      {0, "motion Action1"},
      {0.05, "fx Trail N0"},
      {0.05, "sound SwordSwing"},
      {0.1, "attack_special 1"},
      {0.1, "motion Action2"},
      Contact(0.2, "hit 10"),
      {0.75, "attack_normal 0"},
      {0.75, "motion Idle"},
      Contact(1.3, "hit 33"),
      {1.3, "fx Special 1"},
      {1.3, "sound TorvaneSP1"},
      {1.6, "attack_special 0"},
      {1.6, "rest"}},
     true},
};

TEST_P(ChainTimeline, PlaysAsTheTablesSay) {
    const Row& row = GetParam();
    // The longest row ends at 4.88 s, so 6 s leave over a second in which a stray late event would
    // still be caught.
    Play(row.presses, row.watchMotion, 6.0);
    Check(row);
}

// The row names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Combos, ChainTimeline, ::testing::ValuesIn(kRows), ByRowName());

// The end routines' state dumps and the hits' start lines, word for word, as the chains of
// two tips write them after the first press.
struct LogRow {
    const char* name;
    std::vector<Press> presses;
    // Whole lines with their level letter in front, "I" or "W", in the order written.
    std::vector<std::string> lines;
};

void PrintTo(const LogRow& row, std::ostream* os) {
    *os << row.name;
}

std::vector<std::string> Dump(const char* title,
                              std::vector<std::pair<const char*, std::string>> fields) {
    std::vector<std::string> lines = {fmt::format("I --- {} ---", title)};
    for (const auto& [field, value] : fields)
        lines.push_back(fmt::format("I {}: {}", field, value));
    return lines;
}

// Strings the parts together in order, so that a row can mix single lines and dumps.
std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The dump at a sword hit's end. The field spelling follows the log and must stay as it is. In
// TipADAAA the dodge is pressed at 0.1, before hit 1 ends at 0.75, so isDodgeBack reads True; in
// TipAKAAA no dodge is pressed and it reads False.
std::vector<std::string> Sword(const char* d0, const char* d1, const char* count,
                               const char* dodge) {
    return Dump("EndAction1", {{"attackNoraml[0]", d0},
                               {"attackNoraml[1]", d1},
                               {"normalAttackCount", count},
                               {"isDodgeBack", dodge},
                               {"isDash", "False"}});
}

std::vector<std::string> Sp1(const char* count) {
    return Dump("EndActionSp1", {{"attackSp1[0]", "True"},
                                 {"attackSp1[1]", "True"},
                                 {"sp1AttackCount", count},
                                 {"isDodgeBack", "True"},
                                 {"isDash", "False"}});
}

// The third flag is a parameter because it changes on the way: in TipAKAAA the last press comes at
// 2.6, after SP2 hit 1 ended at 2.06 and before hit 2 ends at 3.14, so it reads False once and
// then True.
std::vector<std::string> Sp2(const char* count, const char* d2) {
    return Dump("EndActionSp2", {{"attackSp2[0]", "True"},
                                 {"attackSp2[1]", "True"},
                                 {"attackSp2[2]", d2},
                                 {"sp2AttackCount", count},
                                 {"kickAttackCount", "1"}});
}

// The presses are those of the rows of the same name in kRows, so the times there tell when each
// dump is written.
const LogRow kLogRows[] = {
    {"TipADAAA",
     {{0, Button::A}, {0.1, Button::D}, {0.2, Button::A}, {1.5, Button::A}, {2.0, Button::A}},
     Join({{"W [CharacterControl] ClickAction1 - Attack noraml 1"},
           Sword("True", "False", "1", "True"),
           {"I [CharacterControl] ClickAction1 - Attack sp 1"},
           Sp1("1"),
           {"I [CharacterControl] EndAction1 - Attack Sp1 - 2"},
           Sp1("2"),
           {"I [CharacterControl] EndAction1 - Attack Sp1 - 3"},
           Sp1("3")})},
    {"TipAKAAA",
     {{0, Button::A}, {0.55, Button::K}, {0.6, Button::A}, {1.5, Button::A}, {2.6, Button::A}},
     Join({{"W [CharacterControl] ClickAction1 - Attack noraml 1"},
           Sword("True", "False", "1", "False"),
           {"I >>> EndKick - sp2AttackCount: 0", "I [CharacterControl] EndKick - Attack sp 2"},
           Sp2("1", "False"),
           {"I [CharacterControl] EndAction - Attack Sp2 - 2"},
           Sp2("2", "True"),
           {"I [CharacterControl] EndAction - Attack Sp2 - 3"},
           Sp2("3", "True")})},
};

class ChainLog : public ChainDriver, public ::testing::WithParamInterface<LogRow> {};

TEST_P(ChainLog, WritesTheEndRoutinesStateWordForWord) {
    const LogRow& row = GetParam();
    Play(row.presses, false, 6.0);
    // Only the chains' own lines: the hit boxes and the sound manager write theirs too.
    static constexpr std::string_view kChainPrefixes[] = {
        "[CharacterControl]", "--- ",           "attackNoraml",   "attackSp",
        "normalAttackCount",  "sp1AttackCount", "sp2AttackCount", "kickAttackCount",
        "isDodgeBack",        "isDash",         ">>> EndKick"};
    std::vector<std::string> chain;
    // Starts at the mark Play set after loading, so the start-up lines are not among those
    // compared.
    for (size_t i = logStart; i < log.size(); ++i) {
        const Line& l = log[i];
        // Cuts off the level letter and the space after it, so that the prefixes can be matched at
        // the start of the message itself.
        const std::string_view text = std::string_view(l.text).substr(2);
        for (std::string_view p : kChainPrefixes)
            if (text.rfind(p, 0) == 0) {
                // The line goes in whole, letter included, since the rows give the level as well.
                chain.push_back(l.text);
                // One match is enough; going on could add the line twice if two prefixes fitted.
                break;
            }
    }
    // The lists must be equal in full, so a repeated, missing or swapped line fails.
    EXPECT_EQ(chain, row.lines);
}

INSTANTIATE_TEST_SUITE_P(Combos, ChainLog, ::testing::ValuesIn(kLogRows), ByRowName());

// The hero's own controller file shown the parameters the chains set, frame by frame: the
// states it enters, in order. A move that starts while a dash or dodge is still set must
// show as itself.
struct PoseRow {
    const char* name;
    std::vector<Press> presses;
    // A state stands here once per visit, however many frames it lasts.
    std::vector<std::string> states;
};

void PrintTo(const PoseRow& row, std::ostream* os) {
    *os << row.name;
}

// Each row starts with a press at 0, sent before the first frame, so its list opens with the move
// and not with the Idle the animator would otherwise show.
const PoseRow kPoseRows[] = {
    {"ADAAA",
     {{0, Button::A}, {0.1, Button::D}, {0.2, Button::A}, {1.5, Button::A}, {2.0, Button::A}},
     {"Sword1", "Dodge", "SpOne1", "SpOne2", "SpOne3", "Idle"}},
    {"AADAAA",
     {{0, Button::A},
      {0.1, Button::A},
      {0.2, Button::D},
      {0.3, Button::A},
      {2.0, Button::A},
      {2.5, Button::A}},
     {"Sword1", "Sword2", "Dodge", "SpOne1", "SpOne2", "SpOne3", "Idle"}},
    {"KickQueuedBehindADash",
     {{0, Button::A}, {0.1, Button::Dp}, {0.2, Button::K}},
     {"Sword1", "Dash", "Kick1", "Idle"}},
    {"KickQueuedBehindADodge",
     {{0, Button::A}, {0.1, Button::D}, {0.2, Button::K}},
     {"Sword1", "Dodge", "Kick1", "Idle"}},
    {"KickDuringADash", {{0, Button::Dp}, {0.1, Button::K}}, {"Dash", "Kick1", "Idle"}},
    {"SwordChainWithAQueuedDash", {{0, Button::A}, {0.1, Button::Dp}}, {"Sword1", "Dash", "Idle"}},
};

// Runs a second world beside the arena with an animator on hero.json in it. The arena drives the
// chains; the second world answers which state the real controller file shows for the parameters
// they set.
class ChainPose : public ChainDriver, public ::testing::WithParamInterface<PoseRow> {
protected:
    ChainPose() {
        // The library gets its root before the animator is made, so that the file named below can
        // be found under the content folder.
        show.AddSystem<tv::AnimationLibrary>().SetRoot(TORVANE_SOURCE_DIR "/content");
        shown = show.CreateObject("Model").AddComponent<tv::Animator>();
        shown->states = "animations/hero.json";
    }

    void AfterFrame() override {
        CharacterControl& hero = Hero();
        // Parameters are passed on after the arena's frame, so show sees the values the hero ended
        // it with.
        for (const char* p : kParameters)
            shown->SetInteger(p, AnimInt(hero, p));
        for (const char* p : {"run", "damage", "die"})
            shown->SetBool(p, AnimBool(hero, p));
        // Stepped by the same frame length, so that the controller's transitions run on the
        // arena's time.
        show.Step(kFrame);
        const std::string state(shown->currentState().name);
        // Keeps a state when it differs from the last one kept, so a move held for many frames is
        // one entry and a return to it after another state is a second one.
        if (states.empty() || states.back() != state) states.push_back(state);
    }

    // A world of its own, so its objects do not mix with the arena's; it owns the animator that
    // shown points to.
    tv::World show;
    tv::Animator* shown = nullptr;
    std::vector<std::string> states;
};

TEST_P(ChainPose, ShowsEachMoveAsItStarts) {
    const PoseRow& row = GetParam();
    // The events recorded along the way are not looked at here; AfterFrame has filled states by
    // the time Play returns.
    Play(row.presses, false, 6.0);
    EXPECT_EQ(states, row.states);
}

INSTANTIATE_TEST_SUITE_P(Combos, ChainPose, ::testing::ValuesIn(kPoseRows), ByRowName());

}  // namespace
}  // namespace game::test
