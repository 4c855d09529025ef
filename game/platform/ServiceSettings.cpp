/*
 * Reads service settings from a JSON file, checking each value against a table of known fields
 * before storing it. Load starts from the defaults and hands the parsed document to Reader, which
 * logs each bad entry and goes on with the next. Of caches one result per content folder and
 * records the latest one, which Current then returns to callers that have no world at hand.
 */
#include "game/platform/ServiceSettings.h"

#include <fmt/format.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

#include "engine/app/UrlOpener.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

namespace {

using Json = nlohmann::json;

enum class Kind { Text, WebAddress, Seconds };

// One accepted field: its place in the file, the check it needs and the member it fills. Seconds
// rules set number and the other kinds set text; ReadField dereferences the pointer by kind
// without testing it, so a new row must set the right one.
struct FieldRule {
    const char* group;
    const char* name;
    Kind kind;
    std::string ServiceSettings::*text = nullptr;
    float ServiceSettings::*number = nullptr;
};

constexpr float kMinVideoSeconds = 1;
constexpr float kMaxVideoSeconds = 60;

// A row here is all a new setting of an existing kind needs besides its member, since both the
// group check and the field lookup search this table.
const FieldRule kFields[] = {
    {"rewardedVideo", "androidGameId", Kind::Text, &ServiceSettings::videoAndroidGameId},
    {"rewardedVideo", "iosGameId", Kind::Text, &ServiceSettings::videoIosGameId},
    {"rewardedVideo", "seconds", Kind::Seconds, nullptr, &ServiceSettings::videoSeconds},
    {"banner", "androidAppId", Kind::Text, &ServiceSettings::bannerAndroidId},
    {"banner", "iosAppId", Kind::Text, &ServiceSettings::bannerIosId},
    {"leaderboard", "bestScores", Kind::Text, &ServiceSettings::leaderboardBestScores},
    {"store", "gamePage", Kind::WebAddress, &ServiceSettings::storeGamePage},
    {"store", "developerPage", Kind::WebAddress, &ServiceSettings::storeDeveloperPage},
};

// An empty name matches the first row of the group, which is how ReadAll asks whether a group
// exists at all. The result points into the static table, or is null when nothing matches.
const FieldRule* FindField(std::string_view group, std::string_view name) {
    for (const FieldRule& f : kFields)
        if (group == f.group && (name.empty() || name == f.name)) return &f;
    return nullptr;
}

class Reader {
public:
    explicit Reader(const std::filesystem::path& file) : file_(file.string()) {}

    void Problem(std::string_view field, std::string_view what) const {
        if (field.empty())
            tv::Log::Error("{}: {}", file_, what);
        else
            tv::Log::Error("{}: {}: {}", file_, field, what);
    }

    // Problems are contained at their own level: a bad root ends the reading, a bad group skips
    // its fields, and a bad field leaves its neighbours to be read.
    void ReadAll(const Json& root, ServiceSettings& out) const {
        if (!root.is_object()) {
            Problem("", "expected an object of settings groups");
            return;
        }
        for (const auto& [group, fields] : root.items()) {
            if (!FindField(group, "")) {
                Problem(group, "unknown settings group");
                continue;
            }
            if (!fields.is_object()) {
                Problem(group, "expected an object");
                continue;
            }
            for (const auto& [name, value] : fields.items()) {
                // The logged path joins group and name, for example rewardedVideo.seconds.
                const std::string path = group + "." + name;
                const FieldRule* rule = FindField(group, name);
                if (!rule)
                    Problem(path, "unknown field");
                else
                    ReadField(*rule, path, value, out);
            }
        }
    }

private:
    void ReadField(const FieldRule& rule, const std::string& path, const Json& value,
                   ServiceSettings& out) const {
        if (rule.kind == Kind::Seconds) {
            // The type test must come first, because get<double> throws on a value that is not a
            // number and Load does not catch around ReadAll. Both bounds are accepted: 1 and 60
            // pass, while 0.5 or the string "5" is refused and the default stays.
            const bool ok = value.is_number() && value.get<double>() >= kMinVideoSeconds &&
                            value.get<double>() <= kMaxVideoSeconds;
            if (!ok)
                return Problem(path,
                               fmt::format("expected a number of seconds from {} to {}, got {}",
                                           kMinVideoSeconds, kMaxVideoSeconds, value.dump()));
            out.*rule.number = value.get<float>();
            return;
        }
        if (!value.is_string()) return Problem(path, "expected a string, got " + value.dump());
        const auto text = value.get<std::string>();
        // Only web address fields get this check; plain text accepts any string, including an
        // empty one.
        if (rule.kind == Kind::WebAddress && !tv::UrlOpener::IsWebAddress(text))
            return Problem(path, "expected an http or https address, got " + value.dump());
        out.*rule.text = text;
    }

    std::string file_;
};

// Returns a reference to the static pointer itself, so Of can assign through it. It stays null
// until Of has found a content folder.
const ServiceSettings*& CurrentSettings() {
    static const ServiceSettings* current = nullptr;
    return current;
}

}  // namespace

ServiceSettings ServiceSettings::Load(const std::filesystem::path& file) {
    ServiceSettings settings;
    const Reader reader(file);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        reader.Problem("", "cannot be read; the services run on their defaults");
        return settings;
    }
    std::stringstream text;
    text << in.rdbuf();
    Json root;
    try {
        // The last two arguments make the parser throw on malformed input and skip comments in the
        // file.
        root = Json::parse(text.str(), nullptr, true, true);
    } catch (const Json::exception& e) {
        reader.Problem("", std::string(e.what()) + "; the services run on their defaults");
        return settings;
    }
    // Not reached after a read or parse failure, so in those cases every field keeps its default.
    reader.ReadAll(root, settings);
    return settings;
}

const ServiceSettings& ServiceSettings::Of(const tv::World& world) {
    static std::map<std::filesystem::path, ServiceSettings> byFolder;
    static const ServiceSettings defaults;
    // Only a ContentLibrary has a folder to read from; any other scene source, or none, gives a
    // null cast.
    const auto* content = dynamic_cast<const tv::ContentLibrary*>(world.sceneSource());
    if (!content) {
        tv::Log::ErrorOnce("ServiceSettings:content",
                           "[ServiceSettings] no content folder to read the service settings "
                           "from; the services run on their defaults");
        return defaults;
    }
    // Settings from a failed load are cached too, so the file is not retried and its errors are
    // not logged again for that folder.
    auto it = byFolder.find(content->root());
    if (it == byFolder.end())
        it = byFolder.emplace(content->root(), Load(content->root() / kFile)).first;
    // The address stays valid because std::map does not move its elements when others are added.
    // This runs on cache hits as well, so Current follows the world asked about last.
    CurrentSettings() = &it->second;
    return it->second;
}

const ServiceSettings& ServiceSettings::Current() {
    static const ServiceSettings defaults;
    const ServiceSettings* current = CurrentSettings();
    return current ? *current : defaults;
}

}  // namespace game
