/*
 * Finds the save store for a component and reports missing dependencies once per key, so repeated
 * lookups do not flood the log.
 */
#include "game/services/Peers.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/store/StoreSystem.h"

namespace game {

tv::PersistentStore* Peers::Store(const tv::World& world, std::string_view onceKey,
                                  std::string_view line) {
    auto* system = world.GetSystem<tv::StoreSystem>();
    if (!system) {
        tv::Log::ErrorOnce(onceKey, line);
        return nullptr;
    }
    return &system->store();
}

void Peers::Missing(std::string_view owner, std::string_view peer, std::string_view lost) {
    // The key leaves out `lost`, so a second call for the same pair stays silent even with another
    // text.
    tv::Log::ErrorOnce(fmt::format("{}:{}", owner, peer),
                       fmt::format("[{}] Not found {}: {}", owner, peer, lost));
}

}  // namespace game
