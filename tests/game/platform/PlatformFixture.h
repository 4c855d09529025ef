#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/app/EngineServices.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/StoreSystem.h"
#include "game/stage/NumberFormat.h"

namespace platformtest {

constexpr double kDt = 1.0 / 60.0;

inline std::filesystem::path FixtureFolder() {
    return std::filesystem::path(TORVANE_FIXTURES_DIR) / "game" / "platform";
}

// A world like the runner's over the platform fixture scenes, with its save file in
// `dataFolder` (empty: in memory). The log and the trace are captured without their times.
struct PlatformWorld {
    tv::ContentLibrary content{FixtureFolder()};
    std::unique_ptr<tv::World> world = std::make_unique<tv::World>();
    std::vector<std::pair<tv::LogLevel, std::string>> log;
    std::vector<std::string> trace;
    tv::LogLevel savedLevel = tv::Log::Level();

    explicit PlatformWorld(const std::filesystem::path& dataFolder = {}) {
        tv::Log::SetLevel(tv::LogLevel::Info);
        tv::Log::SetCapture([this](tv::LogLevel level, std::string_view line) {
            log.emplace_back(level, std::string(AfterWords(line, 2)));
        });
        world->trace().SetCapture(
            [this](std::string_view line) { trace.emplace_back(AfterWords(line, 1)); });
        world->trace().SetTimeSource([w = world.get()] { return w->time().unscaledTime(); });
        game::NumberFormat::SetCulture("C");
        tv::EngineServices::Settings settings;
        settings.contentFolder = FixtureFolder();
        settings.dataFolder = dataFolder;
        settings.version = "1.0";
        settings.deviceLanguage = "English";
        settings.scenes = &content;
        std::string error;
        EXPECT_TRUE(tv::EngineServices::Add(*world, settings, error)) << error;
    }
    ~PlatformWorld() {
        world.reset();
        tv::Log::SetCapture(nullptr);
        tv::Log::SetLevel(savedLevel);
    }

    static std::string_view AfterWords(std::string_view line, int words) {
        size_t at = 0;
        for (int i = 0; i < words && at != std::string_view::npos; ++i) {
            at = line.find(' ', at);
            if (at != std::string_view::npos) ++at;
        }
        return at == std::string_view::npos ? line : line.substr(at);
    }

    tv::PersistentStore& store() { return world->GetSystem<tv::StoreSystem>()->store(); }

    void Load(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(world->LoadSceneNow(scene, &error)) << error;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world->Step(kDt);
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kDt + 0.5)); }

    std::vector<std::string> Lines(tv::LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& [l, text] : log)
            if (l == level) out.push_back(text);
        return out;
    }
    std::vector<std::string> TraceOf(std::string_view event) const {
        std::vector<std::string> out;
        for (const std::string& line : trace)
            if (line.starts_with(std::string(event) + " ")) out.push_back(line);
        return out;
    }
    template <class T>
    T* Find(std::string_view path) const {
        tv::Object* o = world->Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
};

}  // namespace platformtest
