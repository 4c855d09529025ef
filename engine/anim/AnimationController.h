#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Math.h"

namespace tv {

class ContentErrors;

enum class AnimParameterKind : uint8_t { Bool, Integer };

struct AnimParameter {
    std::string name;
    AnimParameterKind kind = AnimParameterKind::Bool;
    int defaultValue = 0;  // bools as 0 and 1
};

struct AnimState {
    std::string name;
    int clip = 0;
    bool loop = false;
    // Plays once, then the rules choose again, passing over this state until no rule asks
    // for it any more.
    bool once = false;
    float speed = 1;  // clip rate; root motion goes with it
    float fade = 0;   // cross-fade into this state, seconds
};

struct AnimCondition {
    uint16_t parameter = 0;
    int value = 0;
};

// "When every condition holds, be in this state." The first rule that holds wins.
struct AnimRule {
    std::vector<AnimCondition> when;
    int state = 0;
};

// One controller file, parsed and checked: the parameters a character's code sets, the
// states and the rules that choose between them, and the clips that pose the model's parts.
// Shared by every animator that names the file.
class AnimationController {
public:
    std::string file;  // as content names it, for messages
    std::vector<AnimParameter> parameters;
    std::vector<AnimState> states;
    std::vector<AnimRule> rules;
    int defaultState = 0;
    std::vector<AnimationClip> clips;
    // Paths of the parts the clips pose, below the animator's object ("Body/ArmL"), and the
    // channels any clip keys on each; untouched channels are left to the game.
    std::vector<std::string> parts;
    std::vector<uint8_t> partChannels;

    // -1 when there is none of that name.
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
    int FindClip(std::string_view name) const;

    // Reads a controller document; every problem goes to `errors`, named "<label>: <field>".
    // Null when there was any.
    static std::shared_ptr<const AnimationController> Parse(const nlohmann::json& doc,
                                                            const std::string& label,
                                                            ContentErrors& errors);
    // Reads and parses the file; `error` gets every problem, one line each.
    static std::shared_ptr<const AnimationController> Load(const std::filesystem::path& path,
                                                           const std::string& label,
                                                           std::string& error);

    // True the first time a wrong parameter name is met: characters set parameters every
    // frame, and a name the file lacks must be reported once, not every frame.
    bool FirstWarningFor(std::string_view name) const;

private:
    mutable std::vector<std::string> warnedNames_;
};

}  // namespace tv
