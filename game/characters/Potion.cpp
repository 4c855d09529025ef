/*
 * The trigger callback checks what touched the potion and gives the energy, then hands over to a
 * routine that removes the object a moment later.
 */
#include "game/characters/Potion.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/HitCollider.h"

namespace game {

TV_COMPONENT(Potion) {
    t.Field("Health", &Potion::Health);
}

void Potion::OnTriggerEnter(tv::Object& other) {
    tv::Log::Warning(">>> OnTriggerEnter - Potion: {}", other.tag());
    if (taken || other.tag() != HitCollider::TagText(HitCollider::TagName::PlayerBody)) return;
    const HitCollider* body = other.GetComponent<HitCollider>();
    CharacterControl* hero = body ? body->Control.Get() : nullptr;
    if (!hero) return;
    // Set before the routine starts, because the object stays in the world for another 0.1 s.
    taken = true;
    hero->AddEnegy(Health, true);
    StartRoutine(DeletePotion());
}

tv::Routine Potion::DeletePotion() {
    co_await tv::Wait(kDeleteDelay);
    world().Destroy(&gameObject());
}

}  // namespace game
