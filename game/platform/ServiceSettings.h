#pragma once

#include <filesystem>
#include <string>

namespace tv {
class World;
}

namespace game {

// The identifiers of the advert and leaderboard services and the addresses of the store
// pages: one settings file of the build (config/services.json in the content folder), read
// once at start. A problem in it is logged once, naming the file and the field, and that
// value keeps its default; the game runs on.
struct ServiceSettings {
    static constexpr const char* kFile = "config/services.json";

    // The rewarded-video service's game identifiers, and how long its video runs.
    std::string videoAndroidGameId;
    std::string videoIosGameId;
    float videoSeconds = 5;
    // The banner service's application (and ad unit) identifiers.
    std::string bannerAndroidId;
    std::string bannerIosId;
    // The leaderboard identifier the leaderboard service issued for the best scores.
    std::string leaderboardBestScores;
    // The game's own page in the store and the maker's developer page (http or https).
    std::string storeGamePage;
    std::string storeDeveloperPage;

    // Reads a settings file; every problem is logged as an error.
    static ServiceSettings Load(const std::filesystem::path& file);
    // The settings of the content folder this world loads its scenes from, read the first
    // time they are asked for and kept for the rest of the run.
    static const ServiceSettings& Of(const tv::World& world);
    // The settings read last by Of, or the defaults before any.
    static const ServiceSettings& Current();
};

}  // namespace game
