// Reading controller files: every field is checked, and every problem is named with its
// file and field so that a content author can find it without opening the code.
#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationController.h"
#include "engine/content/ContentErrors.h"

namespace tv {

namespace {

using Json = nlohmann::json;

// Used when neither the document nor the state gives a fade.
constexpr float kDefaultFade = 0.1f;

// What every reader needs, passed as one argument. It holds references only, so it must not
// outlive the Parse call that builds it.
struct Context {
    const std::string& label;
    ContentErrors& errors;
    AnimationController& out;

    void Fail(const std::string& field, std::string_view what) {
        // An empty field means the document itself, so the message then carries the label alone.
        errors.Add(field.empty() ? label : label + ": " + field, what);
    }
};

std::string Shown(const Json& j) {
    std::string s = j.dump();
    // Keeps messages short: a 41-character dump becomes 37 characters and three dots, 40 in all.
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

// Builds the dotted path shown in messages: "clips" and "Walk" give "clips.Walk", while a
// top-level name stands without a dot.
std::string Join(const std::string& field, std::string_view name) {
    return field.empty() ? std::string(name) : fmt::format("{}.{}", field, name);
}

// Unknown fields are errors: a misspelt "lop" would otherwise quietly play once.
void CheckFields(Context& c, const Json& obj, const std::string& field,
                 std::initializer_list<const char*> known) {
    for (const auto& item : obj.items()) {
        const bool ok =
            std::any_of(known.begin(), known.end(), [&](const char* k) { return item.key() == k; });
        // Reports and carries on, so one pass names every unknown field and the caller still reads
        // the known ones.
        if (ok) continue;
        std::string list;
        for (const char* k : known)
            list += list.empty() ? k : fmt::format(", {}", k);
        c.Fail(Join(field, item.key()), fmt::format("unknown field (expected {})", list));
    }
}

// `out` is written only on success, so a caller can put the default there first and ignore the
// result. Zero is accepted; lengths, times, speeds and fades all come through here, which is why
// negatives are refused.
bool ReadNumber(Context& c, const Json& j, const std::string& field, float& out) {
    if (!j.is_number()) {
        c.Fail(field, fmt::format("expected a number, got {}", Shown(j)));
        return false;
    }
    const float v = j.get<float>();
    if (v < 0) {
        c.Fail(field, fmt::format("must not be negative, got {}", Shown(j)));
        return false;
    }
    out = v;
    return true;
}

bool ReadBool(Context& c, const Json& j, const std::string& field, bool& out) {
    if (!j.is_boolean()) {
        c.Fail(field, fmt::format("expected true or false, got {}", Shown(j)));
        return false;
    }
    out = j.get<bool>();
    return true;
}

// The size is compared first, and every element must be a number: [1, 2] and [1, 2, "3"] both fail
// for n = 3.
bool IsNumberList(const Json& j, size_t n) {
    return j.is_array() && j.size() == n &&
           std::all_of(j.begin(), j.end(), [](const Json& e) { return e.is_number(); });
}

// Unlike ReadNumber this lets negatives through, since positions, angles and root motion need
// them.
bool ReadVec3(Context& c, const Json& j, const std::string& field, Vec3& out) {
    if (!IsNumberList(j, 3)) {
        c.Fail(field, fmt::format("expected 3 numbers [x, y, z], got {}", Shown(j)));
        return false;
    }
    out = Vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
    return true;
}

// A scale is one number for all three axes, or three.
bool ReadScale(Context& c, const Json& j, const std::string& field, Vec3& out) {
    if (j.is_number()) {
        // A single 2 becomes {2, 2, 2}.
        out = Vec3(j.get<float>());
        return true;
    }
    // Checked here ahead of ReadVec3 so that the message names both accepted forms; the call below
    // then finds a list it accepts.
    if (!IsNumberList(j, 3)) {
        c.Fail(field, fmt::format("expected a number or 3 numbers [x, y, z], got {}", Shown(j)));
        return false;
    }
    return ReadVec3(c, j, field, out);
}

// Reports nothing itself, because each caller words the problem differently. A number written as
// 1.0 is a float to the JSON library and is refused.
bool ReadInt(const Json& j, int& out) {
    if (!j.is_number_integer()) return false;
    // Taken as 64 bits first, so that 3000000000 is refused by the range test instead of being cut
    // down to an int.
    const auto v = j.get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

bool IsPartPath(std::string_view path) {
    // "Body/ArmL" passes; "", "/Body", "Body/" and, through the search below, "Body//ArmL" do not,
    // as each would contain an empty name.
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    return path.find("//") == std::string_view::npos;
}

void ReadParameters(Context& c, const Json& doc) {
    // Parameters are optional, but a rule that names one then fails in ReadCondition.
    if (!doc.contains("parameters")) return;
    const Json& params = doc["parameters"];
    if (!params.is_object()) {
        c.Fail("parameters",
               fmt::format("expected an object of names and defaults, got {}", Shown(params)));
        return;
    }
    // nlohmann::json keeps object keys sorted, so indices follow the names and not the order in
    // the file.
    for (const auto& item : params.items()) {
        AnimParameter p;
        p.name = item.key();
        const Json& v = item.value();
        // The type of the default decides the kind: false makes a bool parameter, 0 an integer
        // one.
        if (v.is_boolean()) {
            p.kind = AnimParameterKind::Bool;
            p.defaultValue = v.get<bool>() ? 1 : 0;
        } else if (ReadInt(v, p.defaultValue)) {
            p.kind = AnimParameterKind::Integer;
        } else {
            c.Fail(Join("parameters", p.name),
                   fmt::format("expected true or false (a bool parameter) or a whole number (an "
                               "integer parameter), got {}",
                               Shown(v)));
            continue;
        }
        c.out.parameters.push_back(std::move(p));
    }
}

// Gives a path its index, adding it on first use. The list is shared by all clips of the
// controller, so "Body" has the same index in each of them.
uint16_t PartIndex(AnimationController& out, const std::string& path) {
    const auto it = std::find(out.parts.begin(), out.parts.end(), path);
    if (it != out.parts.end()) return static_cast<uint16_t>(it - out.parts.begin());
    out.parts.push_back(path);
    // Grows with `parts`: the two lists are read by the same index and must stay equally long.
    out.partChannels.push_back(0);
    return static_cast<uint16_t>(out.parts.size() - 1);
}

// The reference returned points into clip.tracks and lasts until a track is added, so use it
// before calling this again for the same clip.
AnimationClip::PartTrack& TrackFor(AnimationClip& clip, uint16_t part) {
    for (auto& t : clip.tracks)
        if (t.part == part) return t;
    clip.tracks.emplace_back();
    clip.tracks.back().part = part;
    return clip.tracks.back();
}

void ReadPartKey(Context& c, AnimationClip& clip, float t, const std::string& path, const Json& j,
                 const std::string& field) {
    if (!IsPartPath(path)) {
        c.Fail(field,
               "expected a part path: names of children below the animator's object, "
               "separated by '/' (\"Body/ArmL\")");
        return;
    }
    if (!j.is_object() || j.empty()) {
        c.Fail(field, fmt::format("expected an object with position, rotation or scale, got {}",
                                  Shown(j)));
        return;
    }
    CheckFields(c, j, field, {"position", "rotation", "scale"});
    const uint16_t part = PartIndex(c.out, path);
    AnimationClip::PartTrack& track = TrackFor(clip, part);
    // Shared by the three channels below; each uses it only after its own read has succeeded.
    Vec3 v;
    if (j.contains("position") && ReadVec3(c, j["position"], Join(field, "position"), v)) {
        track.position.push_back({t, v});
        // Bits gather over all clips: if one keys a part's position and another its rotation, the
        // part ends up with both.
        c.out.partChannels[part] |= kChannelPosition;
    }
    if (j.contains("rotation") && ReadVec3(c, j["rotation"], Join(field, "rotation"), v)) {
        // Files give rotations as three Euler angles; converting once here leaves quaternions
        // ready for the slerp in sampling.
        track.rotation.push_back({t, QuatFromEuler(v)});
        c.out.partChannels[part] |= kChannelRotation;
    }
    if (j.contains("scale") && ReadScale(c, j["scale"], Join(field, "scale"), v)) {
        track.scale.push_back({t, v});
        c.out.partChannels[part] |= kChannelScale;
    }
}

// Returns the time of the last key, or -1 when there is none.
float ReadKeys(Context& c, AnimationClip& clip, const Json& keys, const std::string& field) {
    // Below any valid time, so that a first key at 0 passes the rising-time test.
    float last = -1;
    for (size_t i = 0; i < keys.size(); ++i) {
        const Json& key = keys[i];
        const std::string kf = fmt::format("{}[{}]", field, i);
        if (!key.is_object()) {
            c.Fail(kf,
                   fmt::format("expected an object with \"t\" and part poses, got {}", Shown(key)));
            continue;
        }
        float t = 0;
        if (!key.contains("t")) {
            c.Fail(Join(kf, "t"), "missing: the key's time in seconds");
            continue;
        }
        if (!ReadNumber(c, key["t"], Join(kf, "t"), t)) continue;
        // Equal times are refused too: after 0 and 0.5, another 0.5 is an error. Sampling divides
        // by the gap between neighbouring keys, which must not be zero. A refused key leaves
        // `last` alone, so the next one is compared with the last good key.
        if (t <= last) {
            c.Fail(Join(kf, "t"),
                   fmt::format("keys must come in rising time: {} is not after {}", t, last));
            continue;
        }
        last = t;
        // Every field besides "t" is taken as a part path, so there is no fixed list for
        // CheckFields here; a misspelt part is caught here only if its path is malformed.
        for (const auto& item : key.items())
            if (item.key() != "t")
                ReadPartKey(c, clip, t, item.key(), item.value(), Join(kf, item.key()));
    }
    return last;
}

void ReadClip(Context& c, const std::string& name, const Json& j) {
    const std::string field = Join("clips", name);
    if (!j.is_object()) {
        c.Fail(field, fmt::format("expected an object with keys, length and rootMotion, got {}",
                                  Shown(j)));
        return;
    }
    CheckFields(c, j, field, {"keys", "length", "rootMotion"});
    AnimationClip clip;
    clip.name = name;
    float last = -1;
    if (!j.contains("keys")) {
        c.Fail(Join(field, "keys"), "missing: the list of keys");
    } else if (!j["keys"].is_array()) {
        c.Fail(Join(field, "keys"),
               fmt::format("expected a list of keys, got {}", Shown(j["keys"])));
    } else {
        last = ReadKeys(c, clip, j["keys"], Join(field, "keys"));
    }
    // The default length is the time of the last key. Without keys `last` is -1, which becomes 0.
    clip.length = std::max(last, 0.0f);
    // A failed read leaves the default in place. With the last key at 1.5, a length of 1.2 is an
    // error, while 2 adds half a second in which a looping clip heads back to its first key.
    if (j.contains("length") && ReadNumber(c, j["length"], Join(field, "length"), clip.length) &&
        clip.length < last) {
        c.Fail(Join(field, "length"),
               fmt::format("ends before the last key at {}, got {}", last, clip.length));
    }
    if (j.contains("rootMotion"))
        ReadVec3(c, j["rootMotion"], Join(field, "rootMotion"), clip.rootMotion);
    // Added even after problems, so that states naming this clip don't raise a second, misleading
    // "no clip named" error.
    c.out.clips.push_back(std::move(clip));
}

void ReadClips(Context& c, const Json& doc) {
    if (!doc.contains("clips")) {
        c.Fail("clips", "missing: the clips the states play");
        return;
    }
    const Json& clips = doc["clips"];
    if (!clips.is_object()) {
        c.Fail("clips", fmt::format("expected an object of named clips, got {}", Shown(clips)));
        return;
    }
    for (const auto& item : clips.items())
        ReadClip(c, item.key(), item.value());
}

void ReadState(Context& c, const std::string& name, const Json& j, float defaultFade) {
    const std::string field = Join("states", name);
    if (!j.is_object()) {
        c.Fail(field,
               fmt::format("expected an object (clip, loop, once, speed, fade), got {}", Shown(j)));
        return;
    }
    CheckFields(c, j, field, {"clip", "loop", "once", "speed", "fade"});
    AnimState s;
    s.name = name;
    s.fade = defaultFade;
    // A state plays the clip of its own name unless it names another.
    const Json clipName = j.contains("clip") ? j["clip"] : Json(name);
    if (!clipName.is_string()) {
        c.Fail(Join(field, "clip"), fmt::format("expected a clip name, got {}", Shown(clipName)));
    } else {
        // Works only once the clips are read. A failed search leaves -1 here, but it also records
        // an error, so Parse never hands out such a state.
        s.clip = c.out.FindClip(clipName.get<std::string>());
        if (s.clip < 0)
            c.Fail(Join(field, "clip"),
                   fmt::format("no clip named \"{}\"", clipName.get<std::string>()));
    }
    if (j.contains("loop")) ReadBool(c, j["loop"], Join(field, "loop"), s.loop);
    if (j.contains("once")) ReadBool(c, j["once"], Join(field, "once"), s.once);
    if (j.contains("speed")) ReadNumber(c, j["speed"], Join(field, "speed"), s.speed);
    if (j.contains("fade")) ReadNumber(c, j["fade"], Join(field, "fade"), s.fade);
    if (s.loop && s.once)
        c.Fail(Join(field, "once"), "a looping state never ends: once needs loop false");
    // Kept despite problems, so that rules and the default can still find the name.
    c.out.states.push_back(std::move(s));
}

void ReadStates(Context& c, const Json& doc) {
    // Fades are settled in three steps: the constant, then the document's "fade", then the state's
    // own. A document with 0.2 gives 0.2 to every state that doesn't set one.
    float fade = kDefaultFade;
    if (doc.contains("fade")) ReadNumber(c, doc["fade"], "fade", fade);
    // On a const document operator[] requires the key to exist, so contains must be asked first.
    // The pointer also lets one test below cover absent, wrong type and empty.
    const Json* states = doc.contains("states") ? &doc["states"] : nullptr;
    if (!states || !states->is_object() || states->empty()) {
        c.Fail("states",
               states ? fmt::format("expected an object of named states, got {}", Shown(*states))
                      : std::string("missing: the states of the controller"));
        return;
    }
    for (const auto& item : states->items())
        ReadState(c, item.key(), item.value(), fade);
}

// Returns -1 once the problem is reported, whether the value isn't a string or names no state;
// callers need not report it again.
int ReadStateName(Context& c, const Json& j, const std::string& field) {
    if (!j.is_string()) {
        c.Fail(field, fmt::format("expected a state name, got {}", Shown(j)));
        return -1;
    }
    const int s = c.out.FindState(j.get<std::string>());
    if (s < 0) c.Fail(field, fmt::format("no state named \"{}\"", j.get<std::string>()));
    return s;
}

void ReadDefault(Context& c, const Json& doc) {
    if (!doc.contains("default")) {
        c.Fail("default", "missing: the state to be in when no rule holds");
        return;
    }
    // Turns the -1 of a failed read into a valid index; the error recorded on the way still makes
    // Parse return null.
    c.out.defaultState = std::max(ReadStateName(c, doc["default"], "default"), 0);
}

bool ReadCondition(Context& c, const std::string& name, const Json& v, const std::string& field,
                   AnimCondition& out) {
    const int p = c.out.FindParameter(name);
    if (p < 0) {
        c.Fail(field, "no parameter of that name in \"parameters\"");
        return false;
    }
    out.parameter = static_cast<uint16_t>(p);
    // The value must match the parameter's kind: 1 is refused for a bool and true for an integer.
    // Bools are stored as 0 and 1, like the defaults, so one int serves both.
    if (c.out.parameters[p].kind == AnimParameterKind::Bool) {
        if (v.is_boolean()) {
            out.value = v.get<bool>() ? 1 : 0;
            return true;
        }
        c.Fail(field, fmt::format("a bool parameter: expected true or false, got {}", Shown(v)));
        return false;
    }
    if (ReadInt(v, out.value)) return true;
    c.Fail(field, fmt::format("an integer parameter: expected a whole number, got {}", Shown(v)));
    return false;
}

void ReadRule(Context& c, const Json& j, const std::string& field) {
    if (!j.is_object()) {
        c.Fail(field, fmt::format("expected an object with when and state, got {}", Shown(j)));
        return;
    }
    CheckFields(c, j, field, {"when", "state"});
    AnimRule rule;
    if (!j.contains("state")) {
        c.Fail(Join(field, "state"), "missing: the state the rule chooses");
        return;
    }
    // A bad name doesn't end the function: "when" is still read, so the author sees the problems
    // of both in one go.
    rule.state = ReadStateName(c, j["state"], Join(field, "state"));
    const std::string wf = Join(field, "when");
    if (!j.contains("when") || !j["when"].is_object()) {
        c.Fail(wf,
               j.contains("when")
                   ? fmt::format("expected an object of parameter values, got {}", Shown(j["when"]))
                   : std::string("missing: the parameter values the rule asks for"));
        return;
    }
    // An empty object is accepted and gives a rule with no conditions.
    for (const auto& item : j["when"].items()) {
        AnimCondition cond;
        if (ReadCondition(c, item.key(), item.value(), Join(wf, item.key()), cond))
            rule.when.push_back(cond);
    }
    // A rule whose conditions failed may be added with fewer of them, but the errors recorded keep
    // it from being used.
    if (rule.state >= 0) c.out.rules.push_back(std::move(rule));
}

void ReadRules(Context& c, const Json& doc) {
    if (!doc.contains("rules")) return;
    const Json& rules = doc["rules"];
    if (!rules.is_array()) {
        c.Fail("rules", fmt::format("expected a list of rules, got {}", Shown(rules)));
        return;
    }
    // File order is kept, because the first rule that holds wins.
    for (size_t i = 0; i < rules.size(); ++i)
        ReadRule(c, rules[i], fmt::format("rules[{}]", i));
}

}  // namespace

std::shared_ptr<const AnimationController> AnimationController::Parse(const nlohmann::json& doc,
                                                                      const std::string& label,
                                                                      ContentErrors& errors) {
    auto controller = std::make_shared<AnimationController>();
    controller->file = label;
    // The caller's list may already hold problems from elsewhere; only those added after this
    // point decide the result.
    const size_t before = errors.size();
    Context c{label, errors, *controller};
    if (!doc.is_object()) {
        c.Fail("", fmt::format("expected an object with parameters, clips, states, default and "
                               "rules, got {}",
                               Shown(doc)));
        return nullptr;
    }
    CheckFields(c, doc, "", {"parameters", "fade", "clips", "states", "default", "rules"});
    // The order matters: states look up clips, the default and the rules look up states, and
    // conditions look up parameters. Moving a reader ahead of what it searches would report good
    // names as unknown.
    ReadParameters(c, doc);
    ReadClips(c, doc);
    ReadStates(c, doc);
    ReadDefault(c, doc);
    ReadRules(c, doc);
    // Nothing half-read gets out: one problem in any section drops the whole controller, after all
    // sections have had their say.
    if (errors.size() != before) return nullptr;
    return controller;
}

}  // namespace tv
