/*
 * Settles the save file's path while members are constructed, then opens the database on it and
 * the store on the database.
 */
#include "engine/store/StoreSystem.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/DataFolder.h"

namespace tv {

StoreSystem::StoreSystem(World& world, const std::filesystem::path& dataFolder)
    : WorldSystem(world),
      dataFolder_(dataFolder),
      database_(SaveFileIn(dataFolder)),
      store_(database_) {
    store_.SetTrace(&world.trace());
}

std::filesystem::path StoreSystem::SaveFileIn(const std::filesystem::path& folder) {
    if (folder.empty()) return {};
    std::string error;
    if (!DataFolder::Create(folder, error)) {
        Log::Error("{}; settings will not be kept this run", error);
        // SaveDatabase takes an empty path as memory, so a failed folder ends like an empty one.
        return {};
    }
    return DataFolder::SaveFile(folder);
}

}  // namespace tv
