#include "game/stage/CameraSetting.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace game {

TV_COMPONENT(CameraSetting) {
    t.Field("GetCamera", &CameraSetting::GetCamera);
    t.Method("SetiPad", &CameraSetting::SetiPad);
}

void CameraSetting::Start() {
    GetCamera = GetComponent<tv::Camera>();
    if (!GetCamera) tv::Log::Error("[CameraSetting] GetCamera not found");
}

// Tablets frame the stage the same as phones; kept for the scenes that name it.
void CameraSetting::SetiPad() {}

}  // namespace game
