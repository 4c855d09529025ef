#pragma once

#include "engine/core/Math.h"

namespace tv {

// What every 3D pass of one frame shares: the main camera's matrices and the scene's light
// and fog as they are this frame.
struct SceneView {
    Mat4 view{1};
    Mat4 projection{1};
    Mat4 viewProjection{1};
    Vec3 cameraPosition{0, 0, 0};
    Vec3 cameraForward{0, 0, 1};
    Vec3 cameraRight{1, 0, 0};  // world directions of the screen's right and up, for billboards
    Vec3 cameraUp{0, 1, 0};
    // Screen pixels covered by one world unit at one unit in front of the camera (a thing's
    // size on the screen is this times its size over its depth).
    float pixelsPerUnit = 1;
    Vec3 toLight{0, 1, 0};  // unit, from a surface towards the light
    Vec3 lightColour{1, 1, 1};
    Vec3 ambient{0.2f, 0.2f, 0.2f};
    Vec3 fogColour{0.5f, 0.5f, 0.5f};
    float fogDensity = 0;  // 0 when the scene has no fog
    double time = 0;       // scaled game time: effects stand still in a pause
    // Frustum planes (inside: dot(xyz, p) + w >= 0), for culling.
    Vec4 planes[6];
};

}  // namespace tv
