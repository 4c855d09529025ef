#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace tv {
class PersistentStore;
}

namespace game {

// The run's score: the sum of the points of every zombie killed, carried from stage to stage
// through the persistent store. Each scene that shows or resets the score holds one; it
// loads the stored score before its first frame and keeps its gains in memory until a stage
// clear stores them.
class ScoreManager : public tv::Component {
public:
    static inline tv::Ref<ScoreManager> Instance;

    // The on-screen score; may be left unset (the score still counts).
    tv::Ref<tv::Text> ScoreNumber;
    // Read and written directly by the main menu.
    int32_t score = 0;
    // How far each axis of the score text's scale bounces on a gain.
    tv::Vec3 scoreEffect{0.1f, 2.0f, 0.0f};

    static constexpr float kShakeSeconds = 0.5f;

    void Awake() override;
    void Start() override;

    void AddScore(int value);
    void LoadScore();
    void SaveScore();
    void ResetSaveScore();
    // Logs the score and hands it to the leaderboard.
    void RecordCenter();

private:
    tv::PersistentStore* Store() const;
    const std::string& Key() const;
    void ShowScore();
};

}  // namespace game
