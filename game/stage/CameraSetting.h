#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tv {
class Camera;
}

namespace game {

// Checks that the camera object it sits on has a camera.
class CameraSetting : public tv::Component {
public:
    tv::Ref<tv::Camera> GetCamera;

    void Start() override;
    void SetiPad();
};

}  // namespace game
