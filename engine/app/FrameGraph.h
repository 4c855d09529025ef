#pragma once

namespace tv {

class FrameStats;

// The window's graph of the last frames' lengths (F3), laid over the finished frame in the
// bottom-left corner: one bar a frame, green within a 60 Hz refresh, yellow within two,
// orange up to 50 ms and red beyond, with marks at 16.7 and 50 ms. Drawn with scissored
// clears only, so it needs no program and leaves no state behind.
class FrameGraph {
public:
    static void Draw(const FrameStats& stats, int drawableWidth, int drawableHeight);
};

}  // namespace tv
