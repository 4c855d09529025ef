#pragma once

#include <filesystem>

#include "engine/core/WorldSystem.h"
#include "engine/store/PersistentStore.h"
#include "engine/store/SaveDatabase.h"

namespace tv {

// The save file of a run, reached by components through
// world().GetSystem<StoreSystem>()->store(). It makes the data folder and opens save.db in
// it; when the folder cannot be made the run goes on with a store in memory, with the reason
// in the log. An empty folder asks for the memory store outright (tests, throwaway runs).
// Writes are traced as store.set, store.delete and store.clear.
class StoreSystem : public WorldSystem {
public:
    StoreSystem(World& world, const std::filesystem::path& dataFolder);

    PersistentStore& store() { return store_; }
    SaveDatabase& database() { return database_; }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }

private:
    static std::filesystem::path SaveFileIn(const std::filesystem::path& folder);

    std::filesystem::path dataFolder_;
    SaveDatabase database_;
    PersistentStore store_;
};

}  // namespace tv
