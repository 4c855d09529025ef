#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/ui/Text.h"
#include "game/services/CommonFunc.h"
#include "tests/support/GameWorld.h"

namespace settingstest {

constexpr const char* kVersion = "3.4.5";

// A world like the runner's, with its store in memory and the device set to one language,
// over the settings fixture scenes.
struct SettingsWorld : gametest::GameWorld {
    explicit SettingsWorld(const std::string& deviceLanguage = "English")
        : GameWorld(WorldOptions(deviceLanguage)) {}

    std::string ShownText(std::string_view path) const {
        tv::Object* o = world.Find(path);
        tv::Text* text = o ? o->GetComponent<tv::Text>() : nullptr;
        return text ? text->text : "<no text at " + std::string(path) + ">";
    }

private:
    static Options WorldOptions(const std::string& deviceLanguage) {
        Options o;
        o.folder = "settings";
        o.logLevel = tv::LogLevel::Info;
        o.version = kVersion;
        o.deviceLanguage = deviceLanguage;
        return o;
    }
};

}  // namespace settingstest
