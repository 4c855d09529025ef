#pragma once

namespace tv {

// How blob shadows are drawn: not at all, as discs with a crisp rim, or as soft discs that
// fade out towards their rim.
enum class ShadowDetail { None, Hard, Soft };

// What a quality level of RenderSettings buys. Every step up costs more and shows: a sharper
// 3D view (render scale), smoother edges (MSAA), softer shadows, fuller effects, fog that
// keeps its place as the camera turns, rounder parts. The interface is always drawn at the
// full size. Level 1 is the one a weak phone takes, level 5 the best (engine/render/README.md
// has the table).
struct QualityPreset {
    float renderScale = 1;  // of the drawable's width and height
    int msaaSamples = 0;
    ShadowDetail shadows = ShadowDetail::Soft;
    float particleShare = 1;  // of each emitter's particles
    // Fog by the true distance from the camera; off, by the distance along its view, which
    // is cheaper and thins the fog towards the sides of the screen.
    bool radialFog = true;
    int meshDetail = 3;  // ModelPart detail of round parts

    // The preset of a level, held to 0..5.
    static const QualityPreset& ForLevel(int level);
};

}  // namespace tv
