#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "game/characters/MotionType.h"
#include "game/characters/ZombieType.h"

namespace tv {
class World;
}

namespace game {

class CharacterControl;

// What the bot sees of a stage as a frame ends, the way a player sees it on screen: where the
// hero, the zombies and the potions stand, the hero's energy bar, the attack he is playing (the
// pose his animator shows), the area he may walk in and whether the go-on arrow is up. Places
// are on the ground: x along the stage, y of the Vec2 is the world's depth z. The lists keep
// their storage from frame to frame.
class StageView {
public:
    struct Zombie {
        tv::Vec2 at;
        ZombieType kind = ZombieType::None;
        MotionType motion = MotionType::Idle;
        int32_t energy = 0;
        // Dropping, lying in wait or still underground: blows pass through it for now.
        bool entering = false;
        // In the pose of an attack the hero's blows do not reach (a heavy swing, the leap).
        bool guarding = false;
        // Its swing has started: it lands a moment later whatever the hero does.
        bool swinging = false;
        // How it chases: its pace (units a second) and how close it comes before it strikes.
        float speed = 0;
        float stops = 1;
        // Its next attack is one the hero's blows do not reach while it plays.
        bool immuneSwing = false;
    };

    struct Hero {
        tv::Vec2 at;
        tv::Vec2 facing{1, 0};
        int32_t energy = 0;
        int32_t full = 1;
        MotionType motion = MotionType::Idle;
        // A blow, a kick or a skill is playing: the stick neither turns nor moves him.
        bool busy = false;
        // The hit of each chain he is playing (0: none).
        int32_t sword = 0;
        int32_t kick = 0;
        int32_t sp1 = 0;
        int32_t sp2 = 0;
        bool dodgeQueued = false;  // a dodge asked for inside the sword chain is to come
        bool dashTaken = false;    // a dash or dodge is playing: the dash button rests
        bool skill = false;        // a special skill is winding up or striking
        float EnergyShare() const { return full > 0 ? static_cast<float>(energy) / full : 0; }
    };

    struct Area {
        float left = 0;
        float right = 0;
        float nearZ = 0;
        float farZ = 0;
        bool arrow = false;     // the step is cleared: the way on is open
        bool paused = false;    // the pause popup is open
        bool gameOver = false;  // the game-over panel is up
    };

    StageView();

    // The hero as a player sees him: where he stands and faces, his energy, what he plays.
    static Hero HeroOf(const CharacterControl& hero);

    // False when the scene has no stage, or its hero is not (or no longer) the player's to
    // steer: a cut-scene, an intro still playing, a dead hero. `now` is the unscaled time,
    // which dates the deaths of infected zombies.
    bool Read(tv::World& world, double now);

    const Hero& hero() const { return hero_; }
    const Area& area() const { return area_; }
    const std::vector<Zombie>& zombies() const { return zombies_; }
    const std::vector<tv::Vec2>& potions() const { return potions_; }
    // Dead infected zombies about to burst, and how soon (seconds, negative once it has).
    struct Blast {
        tv::Vec2 at;
        double in = 0;
    };
    const std::vector<Blast>& blasts() const { return blasts_; }

    // An infected zombie bursts this long after its death.
    static constexpr double kBlastAfter = 2.2;

private:
    struct Corpse {
        const CharacterControl* who = nullptr;  // compared only, never followed
        double diedAt = 0;
        bool seen = false;
    };

    bool ReadHero();
    void ReadObjects(tv::World& world, double now);
    void AddZombie(const CharacterControl& zombie, float framesPerSecond);
    void NoteCorpse(const CharacterControl& zombie, double now);
    void ForgetUnseenCorpses();

    Hero hero_;
    Area area_;
    std::vector<Zombie> zombies_;
    std::vector<tv::Vec2> potions_;
    std::vector<Blast> blasts_;
    std::vector<Corpse> corpses_;
    const CharacterControl* heroControl_ = nullptr;
};

}  // namespace game
