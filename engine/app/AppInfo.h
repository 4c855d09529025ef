#pragma once

#include <string>
#include <string_view>

#include "engine/core/WorldSystem.h"

namespace tv {

// What the game may ask about the application and the device: the version the build
// declares, the device's language, and opening a web address (the store page, the maker's
// page).
class AppInfo : public WorldSystem {
public:
    // With launchUrls false (headless runs, tests) addresses are only traced.
    AppInfo(World& world, std::string version, std::string deviceLanguage, bool launchUrls);

    const std::string& version() const { return version_; }
    const std::string& deviceLanguage() const { return deviceLanguage_; }

    // Only http and https addresses; anything else is refused with a warning. True when
    // the address was accepted.
    bool OpenUrl(std::string_view address);

private:
    std::string version_;
    std::string deviceLanguage_;
    bool launchUrls_;
};

}  // namespace tv
