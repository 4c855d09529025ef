/*
 * Start draws one variant from each list, switches it on and keeps its index. CreateDieModel
 * relies on the head index from that draw to find the object it copies. Both take their rolls from
 * the world's random generator.
 */
#include "game/characters/ZombieModify.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/MeshVolume.h"
#include "engine/physics/PhysicsBody.h"

namespace game {

// The chosen variants are the code's own: a copy of a dressed zombie draws its own look.
TV_COMPONENT(ZombieModify) {
    t.Field("AttackType", &ZombieModify::AttackType);
    t.Field("Header", &ZombieModify::Header);
    t.Field("Body", &ZombieModify::Body);
    t.Field("Legs", &ZombieModify::Legs);
    t.Method("CreateDieModel", &ZombieModify::CreateDieModel);
}

void ZombieModify::Start() {
    // The order of these three draws matters: swapping them gives other looks for the same random
    // sequence.
    selectHeader = Choose(Header, "Header");
    selectBody = Choose(Body, "Body");
    selectLegs = Choose(Legs, "Legs");
}

int32_t ZombieModify::Choose(std::vector<tv::Ref<tv::Object>>& variants, std::string_view field) {
    if (variants.empty()) {
        const std::string where = gameObject().name() + "." + std::string(field);
        tv::Log::ErrorOnce("ZombieModify:" + where,
                           "[ZombieModify] " + where + " is empty: no variant to show");
        return 0;
    }
    // The upper end is exclusive, so three variants give 0, 1 or 2.
    const int32_t pick = world().random().Range(0, static_cast<int>(variants.size()));
    if (tv::Object* variant = variants[static_cast<size_t>(pick)].Get()) variant->SetActive(true);
    return pick;
}

void ZombieModify::CreateDieModel() {
    if (world().random().Range(0, kLooseHeadRolls) < kKeptHeadRolls) return;
    // Choose also returns 0 for an empty list, so the index has to be checked against the size.
    if (selectHeader < 0 || static_cast<size_t>(selectHeader) >= Header.size()) return;
    const tv::Object* head = Header[static_cast<size_t>(selectHeader)].Get();
    if (!head) return;
    // Thrown off where the head is, as big as it shows, then left to physics.
    const tv::Transform& from = head->transform();
    tv::Object* loose = world().Instantiate(*head, from.position(), from.rotation());
    if (!loose) return;
    // The world scale is used because the head's local scale would leave out the scale of its
    // parents.
    loose->transform().SetLocalScale(from.lossyScale());
    loose->AddComponent<tv::MeshVolume>();
    loose->AddComponent<tv::PhysicsBody>()->useGravity = true;
}

}  // namespace game
