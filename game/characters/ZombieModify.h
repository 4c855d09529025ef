#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tv {
class Object;
}

namespace game {

// A zombie's random look: one head, one body and one pair of legs switched on out of the
// variants built into its model. It also holds the attack kind the pursuit picks from.
class ZombieModify : public tv::Component {
public:
    int32_t AttackType = 1;  // 1, 2 or 3: the zombie attack the pursuit starts
    std::vector<tv::Ref<tv::Object>> Header;
    std::vector<tv::Ref<tv::Object>> Body;
    std::vector<tv::Ref<tv::Object>> Legs;
    int32_t selectHeader = 0;
    int32_t selectBody = 0;
    int32_t selectLegs = 0;

    // A fifth of the calls throw nothing; the rest throw off a loose copy of the head.
    static constexpr int kLooseHeadRolls = 10;
    static constexpr int kKeptHeadRolls = 2;

    void Start() override;
    // Throws off a copy of the chosen head that falls and rolls on its own.
    void CreateDieModel();

private:
    int32_t Choose(std::vector<tv::Ref<tv::Object>>& variants, std::string_view field);
};

}  // namespace game
