#pragma once

#include "tools/synth/Track.h"

namespace synth {

// The game's music: eight seamless loops. The menu is calm; the four stage themes rise in
// tempo and density, from a steady march to a frantic chase; the boss fight is heavy and
// dark; the ending is warm and major; the cut-scenes' piece is slow and uneasy, strings over
// a heartbeat.
class SongBook {
public:
    static Track Menu(int rate);
    static Track Game1(int rate);
    static Track Game2(int rate);
    static Track Game3(int rate);
    static Track Game4(int rate);
    static Track GameBoss(int rate);
    static Track Ending(int rate);
    static Track Cinematic(int rate);
};

}  // namespace synth
