#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include "game/services/NumberFormat.h"
#include "tests/support/GameWorld.h"

namespace platformtest {

// A world like the runner's over the platform fixture scenes, with its save file in
// `dataFolder` (empty: in memory).
struct PlatformWorld : gametest::GameWorld {
    explicit PlatformWorld(const std::filesystem::path& dataFolder = {})
        : GameWorld(WorldOptions(dataFolder)) {
        world.trace().SetTimeSource([w = &world] { return w->time().unscaledTime(); });
    }

    template <class T>
    T* Find(std::string_view path) const {
        tv::Object* o = world.Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }

private:
    static Options WorldOptions(const std::filesystem::path& dataFolder) {
        // Scores are shown the same way on every machine the tests run on.
        game::NumberFormat::SetCulture("C");
        Options o;
        o.folder = "platform";
        o.logLevel = tv::LogLevel::Info;
        o.dataFolder = dataFolder;
        o.version = "1.0";
        o.deviceLanguage = "English";
        return o;
    }
};

}  // namespace platformtest
