#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/app/EngineServices.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/StoreSystem.h"
#include "engine/ui/Text.h"
#include "game/services/CommonFunc.h"

namespace settingstest {

constexpr double kDt = 1.0 / 60.0;
constexpr const char* kVersion = "3.4.5";

// A world like the runner's, with its store in memory and the device set to one language,
// over the settings fixture scenes. The log is captured without its time stamps.
struct SettingsWorld {
    tv::ContentLibrary content{std::string(TORVANE_FIXTURES_DIR) + "/game/settings"};
    tv::World world;
    std::vector<std::pair<tv::LogLevel, std::string>> log;
    tv::LogLevel savedLevel = tv::Log::Level();

    explicit SettingsWorld(const std::string& deviceLanguage = "English") {
        tv::Log::SetLevel(tv::LogLevel::Info);
        tv::Log::SetCapture([this](tv::LogLevel level, std::string_view line) {
            // "<time> <letter> <message>"
            const size_t start = line.find(' ', line.find(' ') + 1) + 1;
            log.emplace_back(level, std::string(line.substr(start)));
        });
        tv::EngineServices::Settings settings;  // store in memory, silent, urls traced
        settings.version = kVersion;
        settings.deviceLanguage = deviceLanguage;
        settings.scenes = &content;
        std::string error;
        EXPECT_TRUE(tv::EngineServices::Add(world, settings, error)) << error;
    }
    ~SettingsWorld() {
        tv::Log::SetCapture(nullptr);
        tv::Log::SetLevel(savedLevel);
    }

    tv::PersistentStore& store() { return world.GetSystem<tv::StoreSystem>()->store(); }

    void Load(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(world.LoadSceneNow(scene, &error)) << error;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(kDt);
    }

    std::vector<std::string> Lines(tv::LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& [l, text] : log)
            if (l == level) out.push_back(text);
        return out;
    }
    std::string ShownText(std::string_view path) const {
        tv::Object* o = world.Find(path);
        tv::Text* text = o ? o->GetComponent<tv::Text>() : nullptr;
        return text ? text->text : "<no text at " + std::string(path) + ">";
    }
};

}  // namespace settingstest
