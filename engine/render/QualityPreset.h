#pragma once

namespace tv {

// How blob shadows are drawn: not at all, as discs with a crisp rim, as soft discs that
// fade out towards their rim, or as soft shadows cast away from the light, long when it is
// low.
enum class ShadowDetail { None, Hard, Soft, Cast };

// What a quality level of RenderSettings buys. Every step up costs more and shows: a sharper
// 3D view (render scale), smoother edges (MSAA), softer shadows, fuller effects, smoother
// light and fog that keeps its place as the camera turns, rounder parts. The interface is always
// drawn at the full size. Level 1 is the one a weak phone takes, level 5 the best
// (engine/render/README.md has the table).
struct QualityPreset {
    float renderScale = 1;  // of the drawable's width and height
    int msaaSamples = 0;
    ShadowDetail shadows = ShadowDetail::Soft;
    float particleShare = 1;  // of each emitter's particles
    // Light worked out per pixel and exponential fog by the true distance from the camera;
    // off, light per vertex and linear fog by the distance along the view, which costs far
    // less per pixel on a software renderer. The linear fog is lighter near the camera and
    // closes in completely at twice the distance where the exponential one leaves a third.
    bool pixelShading = true;
    // The most ModelPart detail a round part gets; parts small on the screen get less, as
    // few segments as keep each edge of their outline within outlinePixels on the screen,
    // but never less than minDetail.
    int meshDetail = 3;
    float outlinePixels = 5;
    int minDetail = 0;
    // With per-pixel light: the light's glint on every part and a rim of light round the
    // characters' outlines.
    bool highlights = false;

    // The preset of a level, held to 0..5.
    static const QualityPreset& ForLevel(int level);
};

}  // namespace tv
