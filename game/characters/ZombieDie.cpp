/*
 * Switches on the given head and body variants of the model, and switches none off.
 */
#include "game/characters/ZombieDie.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"

namespace game {

TV_COMPONENT(ZombieDie) {
    t.Field("Header", &ZombieDie::Header);
    t.Field("Body", &ZombieDie::Body);
}

namespace {

void ShowVariant(const std::vector<tv::Ref<tv::Object>>& variants, int32_t index) {
    // With three variants only 1 and 2 get through; 3 and above are ignored without a log.
    if (index <= 0 || static_cast<size_t>(index) >= variants.size()) return;
    if (tv::Object* variant = variants[static_cast<size_t>(index)].Get()) variant->SetActive(true);
}

}  // namespace

void ZombieDie::Init(int32_t header, int32_t body) {
    ShowVariant(Header, header);
    ShowVariant(Body, body);
}

}  // namespace game
