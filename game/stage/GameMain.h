#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class CameraFollow;

// The stage controller, one per stage scene. It holds the walkable area of the current step
// (between two step markers along x, inside a fixed depth band), shows the way on when a step
// is cleared, starts play when the intro ends, and runs the game over and the pause.
class GameMain : public tv::Component {
public:
    static inline tv::Ref<GameMain> Instance;

    tv::Ref<tv::Object> Torvane;                // the playable hero
    tv::Ref<tv::Object> TorvaneCinematic;       // the hero model of the intro
    tv::Ref<tv::Object> ZombieCinematic;        // the intro's zombie model
    tv::Ref<tv::Object> GameUI;                 // the play interface, shown when play starts
    tv::Ref<CameraFollow> CameraMain;           // enabled when play starts
    tv::Ref<tv::Object> GameOver;               // the game-over panel
    tv::Ref<tv::Object> Arrow;                  // the go-on arrow between steps
    std::vector<tv::Ref<tv::Object>> StepArea;  // step markers by increasing x
    bool IsGameStart = false;                   // no intro: play starts before the first frame
    tv::Ref<tv::Object> StepAreaStart;          // left bound of the current area
    tv::Ref<tv::Object> StepAreaEnd;            // right bound of the current area
    int32_t currentStep = 0;  // index of the marker bounding the area on the right
    bool IsSetFogColor = false;
    tv::Color FogColor{0.5f, 0.5f, 0.5f, 1};
    float FogDensity = 0.01f;
    bool IsLastStage = false;  // the area grows instead of sliding, and waves follow at once
    int32_t Stage = 1;
    bool IsPopupPause = false;
    tv::Ref<tv::Object> PopupPause;

    // The depth band of every step.
    float AreaStartZ() const { return areaStartZ; }
    void SetAreaStartZ(float z) { areaStartZ = z; }
    float AreaEndZ() const { return areaEndZ; }
    void SetAreaEndZ(float z) { areaEndZ = z; }

    static constexpr float kAreaStartZ = 1.8f;
    static constexpr float kAreaEndZ = 6.4f;
    static constexpr double kMenuDelay = 2.0;

    void Awake() override;
    void Start() override;

    void AddStep();
    void ShowArrow();
    void HideArrow();
    // Ends the intro: the playable hero, the play interface, the waves and the camera.
    void Stage1End();
    void ShowGameOver();
    // The pause.
    void ClickMenu();

    tv::Routine DelayMoveMenu();

private:
    void RecordProgress();
    void ApplyFog();
    void PlayStageMusic();
    void SlideArea(int32_t k);
    void GrowArea(int32_t k);
    // The marker at this index, or null past either end of StepArea.
    tv::Object* Marker(int32_t index) const;
    void ReportMissing(const char* field) const;

    float areaStartZ = kAreaStartZ;
    float areaEndZ = kAreaEndZ;
};

}  // namespace game
