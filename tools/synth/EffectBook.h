#pragma once

#include "tools/synth/Track.h"

namespace synth {

// The game's sound effects, each drawn from oscillators and filtered noise with its own fixed
// seed. One function a sound, named after the sound it makes in the game.
class EffectBook {
public:
    // The menus' button press: a short bright tick.
    static Track Button(int rate);
    // A sword cutting the air: a band of noise sweeping up and down again.
    static Track SwordSwing(int rate);
    // The first special skill's charge: a long rising swoosh with a tone climbing in it.
    static Track TorvaneSP1(int rate);
    // The third special skill's burst: a boom, a falling zap and a wash of noise.
    static Track TorvaneSP3(int rate);
    // Blows landing on a zombie: low thuds with a wet, gritty crunch, three weights.
    static Track ZombieHit1(int rate);
    static Track ZombieHit2(int rate);
    static Track ZombieHit3(int rate);
    // The hero's kicks: a short swish, then a thump.
    static Track Kick1(int rate);
    static Track Kick2(int rate);
    // The hero taking a blow: an impact and a grunt.
    static Track TorvaneHit(int rate);
    // The first special skill's hits: a slash that rings like steel, and its heavier finisher.
    static Track TorvaneSP1Attack1_2(int rate);
    static Track TorvaneSP1Attack3(int rate);
    // Each of the second special skill's rapid cuts.
    static Track TorvaneSP2Attack(int rate);
    // A boot on the street.
    static Track FootStep(int rate);
    // An infected zombie bursting: a deep boom under a long, darkening roar with crackle.
    static Track Bomb(int rate);
    // The blade meeting flesh: a sharp crack and a falling hiss.
    static Track SlashHit(int rate);
    // Taking a potion: a rising chime of bells.
    static Track GetPotion(int rate);
    // The dead groaning: one long, low, breathy moan whose pitch wanders and sags, then a
    // rasping breath in. Silent where it starts and ends, so it loops, or plays once, without
    // a click.
    static Track ZombieGroan(int rate);
};

}  // namespace synth
