/*
 * Pairs each clip name with the function that synthesises it and a flag that tells music from
 * effects. Nothing is rendered here: Clips() hands out a view of a constant table, and a Track
 * comes into being when a caller invokes an entry's make with a sample rate.
 */
#include "tools/synth/Catalog.h"

#include "tools/synth/EffectBook.h"
#include "tools/synth/SongBook.h"

namespace synth {

namespace {

// The flag is true for the SongBook rows and false for the EffectBook ones, so a new row must set
// it to match its maker.
constexpr Catalog::Entry kClips[] = {
    {"Button", &EffectBook::Button, false},
    {"SwordSwing", &EffectBook::SwordSwing, false},
    {"TorvaneSP1", &EffectBook::TorvaneSP1, false},
    {"TorvaneSP3", &EffectBook::TorvaneSP3, false},
    {"ZombieHit1", &EffectBook::ZombieHit1, false},
    {"ZombieHit2", &EffectBook::ZombieHit2, false},
    {"ZombieHit3", &EffectBook::ZombieHit3, false},
    {"Kick1", &EffectBook::Kick1, false},
    {"Kick2", &EffectBook::Kick2, false},
    {"TorvaneHit", &EffectBook::TorvaneHit, false},
    {"TorvaneSP1Attack1_2", &EffectBook::TorvaneSP1Attack1_2, false},
    {"TorvaneSP1Attack3", &EffectBook::TorvaneSP1Attack3, false},
    {"TorvaneSP2Attack", &EffectBook::TorvaneSP2Attack, false},
    {"FootStep", &EffectBook::FootStep, false},
    {"Bomb", &EffectBook::Bomb, false},
    {"SlashHit", &EffectBook::SlashHit, false},
    {"GetPotion", &EffectBook::GetPotion, false},
    {"Menu", &SongBook::Menu, true},
    {"Game1", &SongBook::Game1, true},
    {"Game2", &SongBook::Game2, true},
    {"Game3", &SongBook::Game3, true},
    {"Game4", &SongBook::Game4, true},
    {"GameBoss", &SongBook::GameBoss, true},
    {"Ending", &SongBook::Ending, true},
    // Then what the cut-scenes play on players of their own.
    {"ZombieGroan", &EffectBook::ZombieGroan, false},
    {"Cinematic", &SongBook::Cinematic, true},
};

}  // namespace

// The span points into a constant with static storage, so it stays valid for the whole run.
std::span<const Catalog::Entry> Catalog::Clips() {
    return kClips;
}

}  // namespace synth
