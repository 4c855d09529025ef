/*
 * Writes parsed JSON into C++ values through untyped pointers, guided by a ValueType that says
 * what each pointer leads to. Read picks a reader by kind; structs and lists call Read again for
 * their parts, extending the shared `where` text so that messages name the exact spot. Plain
 * values are stored at once, while paths and bindings are queued in the resolver. Wrong values go
 * to the shared error list and give false, but a struct or list carries on past them, so one pass
 * can report several problems.
 */
#include "engine/content/ValueReader.h"

#include <fmt/format.h>

#include <climits>
#include <nlohmann/json.hpp>

#include "engine/content/ContentErrors.h"
#include "engine/content/ReferenceResolver.h"
#include "engine/content/TemplateCache.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/TypeInfo.h"

namespace tv {

namespace {

using nlohmann::json;

constexpr std::string_view kTemplatePrefix = "template:";

// Short enough to keep the message on one line.
std::string Show(const json& j) {
    std::string s = j.dump();
    if (s.size() > 48) s = s.substr(0, 45) + "...";
    return s;
}

// Restores `where` when a nested value is done with it.
class WhereMark {
public:
    // Remembers the length before anything is appended, so the mark has to be created ahead of the
    // first +=. Going from "Power" to "Power.Min" and back is then just a cut to 5 characters.
    explicit WhereMark(std::string& where) : where_(where), size_(where.size()) {}
    ~WhereMark() { where_.resize(size_); }
    WhereMark(const WhereMark&) = delete;
    WhereMark& operator=(const WhereMark&) = delete;

private:
    std::string& where_;
    size_t size_;
};

std::string EnumNames(const ValueType& type) {
    std::string names;
    for (const EnumValue& e : type.enumValues) {
        if (!names.empty()) names += ", ";
        names += e.name;
    }
    return names;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Writes `out` only when every digit is valid. "#FF8000" gives 255, 128 and 0, each divided by
// 255: 1, about 0.502 and 0, with alpha left at 1.
bool ParseHexColour(const std::string& s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    // i * 2 + 1 is the index of a channel's first digit: 1, 3, 5 and, with nine characters, 7. The
    // length check above guarantees that the second digit exists too.
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        const int hi = HexDigit(s[1 + i * 2]);
        const int lo = HexDigit(s[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

void ClearReference(const ValueType& type, void* value) {
    switch (type.kind) {
        case ValueKind::ObjectRef:
            *static_cast<Ref<Object>*>(value) = nullptr;
            break;
        case ValueKind::TransformRef:
            *static_cast<Ref<Transform>*>(value) = nullptr;
            break;
        case ValueKind::ComponentRef:
            type.assignComponent(value, nullptr);
            break;
        case ValueKind::TemplateRef:
            *static_cast<TemplateRef*>(value) = TemplateRef{};
            break;
        case ValueKind::Binding:
            *static_cast<MethodBinding*>(value) = MethodBinding{};
            break;
        default:
            break;
    }
}

}  // namespace

bool ValueReader::Wrong(const std::string& where, const char* expected, const json& got) {
    errors_.Add(where, fmt::format("expected {}, got {}", expected, Show(got)));
    return false;
}

// `value` must point to the C++ type that belongs to `type.kind`, since the casts below are
// unchecked.
bool ValueReader::Read(const ValueType& type, void* value, const json& j, std::string& where) {
    switch (type.kind) {
        case ValueKind::Bool:
            if (!j.is_boolean()) return Wrong(where, "true or false", j);
            *static_cast<bool*>(value) = j.get<bool>();
            return true;
        case ValueKind::Int:
            return ReadInt(value, j, where);
        case ValueKind::Float:
            // Integers count as numbers too, so 3 is accepted for a float field. The reverse, 3.0
            // for an int field, is refused by ReadInt.
            if (!j.is_number()) return Wrong(where, "a number", j);
            *static_cast<float*>(value) = j.get<float>();
            return true;
        case ValueKind::Double:
            if (!j.is_number()) return Wrong(where, "a number", j);
            *static_cast<double*>(value) = j.get<double>();
            return true;
        case ValueKind::String:
            if (!j.is_string()) return Wrong(where, "a string", j);
            *static_cast<std::string*>(value) = j.get<std::string>();
            return true;
        case ValueKind::Vector2:
            // Writes through the address of x as if it were an array, which relies on the
            // components lying one after another as floats.
            return ReadFloats(&static_cast<Vec2*>(value)->x, 2, j, where, "[x, y]");
        case ValueKind::Vector3:
            return ReadFloats(&static_cast<Vec3*>(value)->x, 3, j, where, "[x, y, z]");
        case ValueKind::Colour:
            return ReadColour(value, j, where);
        case ValueKind::Rotation: {
            Vec3 degrees;
            if (!ReadFloats(&degrees.x, 3, j, where, "Euler angles [x, y, z] in degrees"))
                return false;
            *static_cast<Quat*>(value) = QuatFromEuler(degrees);
            return true;
        }
        case ValueKind::Enum:
            return ReadEnum(type, value, j, where);
        case ValueKind::ObjectRef:
        case ValueKind::TransformRef:
        case ValueKind::ComponentRef:
            return ReadReference(type, value, j, where);
        case ValueKind::TemplateRef:
            return ReadTemplate(type, value, j, where);
        case ValueKind::Binding:
            return ReadBinding(type, value, j, where);
        case ValueKind::Struct:
            return ReadStruct(type, value, j, where);
        case ValueKind::List:
            return ReadList(type, value, j, where);
    }
    return false;
}

bool ValueReader::ReadInt(void* value, const json& j, const std::string& where) {
    // JSON's 2.0 is stored as a floating-point number and fails here, although its value is whole.
    if (!j.is_number_integer()) return Wrong(where, "an integer", j);
    // The library has separate signed and unsigned integer forms, so each is compared in its own
    // 64-bit type before narrowing. 3000000000 is above 2147483647 and is refused instead of
    // wrapping to a negative int.
    const bool inRange = j.is_number_unsigned()
                             ? j.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX)
                             : j.get<int64_t>() >= INT_MIN && j.get<int64_t>() <= INT_MAX;
    if (!inRange) return Wrong(where, "an integer that fits in 32 bits", j);
    *static_cast<int*>(value) = j.get<int>();
    return true;
}

bool ValueReader::ReadFloats(float* out, size_t n, const json& j, const std::string& where,
                             const char* expected) {
    if (!j.is_array() || j.size() != n) return Wrong(where, expected, j);
    // All elements are checked before the first is written, so [1, "a"] changes nothing.
    for (size_t i = 0; i < n; ++i)
        if (!j[i].is_number()) return Wrong(where, expected, j);
    for (size_t i = 0; i < n; ++i)
        out[i] = j[i].get<float>();
    return true;
}

bool ValueReader::ReadColour(void* value, const json& j, const std::string& where) {
    static constexpr const char* kExpected = "a colour [r, g, b], [r, g, b, a] or \"#RRGGBB(AA)\"";
    auto& colour = *static_cast<Color*>(value);
    if (j.is_string()) {
        if (!ParseHexColour(j.get_ref<const std::string&>(), colour))
            return Wrong(where, kExpected, j);
        return true;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return Wrong(where, kExpected, j);
    // With three numbers c[3] keeps its 1, so [1, 0, 0] becomes an opaque red.
    float c[4] = {1, 1, 1, 1};
    if (!ReadFloats(c, j.size(), j, where, kExpected)) return false;
    colour = {c[0], c[1], c[2], c[3]};
    return true;
}

bool ValueReader::ReadEnum(const ValueType& type, void* value, const json& j,
                           const std::string& where) {
    const EnumValue* e = nullptr;
    // A string is matched by name only: "2" is looked up as a name, while 2 is looked up as a
    // number.
    if (j.is_string()) {
        e = type.FindEnum(j.get_ref<const std::string&>());
    } else if (j.is_number_integer()) {
        int n = 0;
        if (!ReadInt(&n, j, where)) return false;
        e = type.FindEnum(n);
    } else {
        const std::string expected = "one of " + EnumNames(type) + " (or its number)";
        return Wrong(where, expected.c_str(), j);
    }
    if (!e) {
        errors_.Add(where,
                    fmt::format("unknown enum value {} (one of {})", Show(j), EnumNames(type)));
        return false;
    }
    // The field is a real enum behind a void pointer, so the type's own setter does the store.
    // Only values listed in enumValues get this far.
    type.setEnum(value, e->value);
    return true;
}

bool ValueReader::ReadReference(const ValueType& type, void* value, const json& j,
                                const std::string& where) {
    if (j.is_null()) {
        ClearReference(type, value);
        return true;
    }
    const char* expected = type.kind == ValueKind::ComponentRef
                               ? "a reference \"#path\" or \"#path:Type\", or null"
                               : "a reference \"#path\" or null";
    if (!j.is_string()) return Wrong(where, expected, j);
    ReferenceResolver::Pending p;
    std::string why;
    if (!ReferenceResolver::Parse(j.get_ref<const std::string&>(), p.path, p.component, why)) {
        errors_.Add(where, why);
        return false;
    }
    // A component type in the path is accepted for component fields only: "#Hero:HitCollider" is
    // refused for an object or transform field. Template fields also arrive here, through
    // ReadTemplate, and follow the same rule.
    if (p.component && type.kind != ValueKind::ComponentRef) {
        errors_.Add(where, fmt::format("{} takes a path without a component type, got {}",
                                       type.name, Show(j)));
        return false;
    }
    // The queue keeps the addresses of the type and the field, not copies, so both must stay valid
    // as long as the pending entry is used.
    p.type = &type;
    p.value = value;
    p.text = j.get<std::string>();
    // A copy, since the caller's text is cut back once this value is done.
    p.where = where;
    refs_.Add(std::move(p));
    return true;
}

bool ValueReader::ReadTemplate(const ValueType& type, void* value, const json& j,
                               const std::string& where) {
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s.starts_with(kTemplatePrefix)) {
            // The view points into the JSON string, so it is good only while `j` lives.
            // "template:potion" without its first nine characters leaves "potion".
            const std::string_view name = std::string_view(s).substr(kTemplatePrefix.size());
            const Template* t = templates_.AcquireForReference(name, errors_, where);
            if (!t) return false;
            auto* ref = static_cast<TemplateRef*>(value);
            ref->tmpl = t;
            ref->object = nullptr;
            return true;
        }
        if (!s.starts_with('#'))
            return Wrong(where, "\"template:name\", a reference \"#path\" or null", j);
    }
    return ReadReference(type, value, j, where);
}

bool ValueReader::ReadBinding(const ValueType& type, void* value, const json& j,
                              const std::string& where) {
    static constexpr const char* kExpected =
        "a method binding {\"target\": \"#path:Type\", \"method\": \"Name\", \"arg\": ...}";
    if (j.is_null()) {
        ClearReference(type, value);
        return true;
    }
    if (!j.is_object()) return Wrong(where, kExpected, j);
    // Unknown keys do not stop the reading, so later problems in the same binding are reported as
    // well. The flag then makes it fail before anything is queued.
    bool ok = true;
    for (const auto& [key, v] : j.items()) {
        if (key != "target" && key != "method" && key != "arg") {
            errors_.Add(where, fmt::format("unknown key \"{}\" in a method binding", key));
            ok = false;
        }
    }
    const auto target = j.find("target");
    const auto method = j.find("method");
    if (target == j.end() || !target->is_string() || method == j.end() || !method->is_string())
        return Wrong(where, kExpected, j);
    ReferenceResolver::Pending p;
    std::string why;
    if (!ReferenceResolver::Parse(target->get_ref<const std::string&>(), p.path, p.component,
                                  why)) {
        errors_.Add(where, why);
        return false;
    }
    // The argument is optional, and without it p.arg stays as it was initialized. A null argument
    // is not the same as none: it reaches the last branch and is refused.
    if (const auto arg = j.find("arg"); arg != j.end()) {
        p.argText = Show(*arg);
        if (arg->is_boolean()) {
            p.arg.kind = ArgKind::Bool;
            p.arg.b = arg->get<bool>();
        } else if (arg->is_number_integer()) {
            // This branch comes before the is_number one, which is true for integers too: 3
            // becomes an Int and 3.5 a Float.
            if (!ReadInt(&p.arg.i, *arg, where + ".arg")) return false;
            p.arg.kind = ArgKind::Int;
        } else if (arg->is_number()) {
            p.arg.kind = ArgKind::Float;
            p.arg.f = arg->get<float>();
        } else if (arg->is_string()) {
            p.arg.kind = ArgKind::String;
            p.arg.s = arg->get<std::string>();
        } else {
            errors_.Add(where, fmt::format("wrong argument: expected an int, float, bool or "
                                           "string, got {}",
                                           p.argText));
            return false;
        }
    }
    if (!ok) return false;
    p.type = &type;
    p.value = value;
    p.text = target->get<std::string>();
    p.method = method->get<std::string>();
    p.where = where;
    refs_.Add(std::move(p));
    return true;
}

bool ValueReader::ReadStruct(const ValueType& type, void* value, const json& j,
                             std::string& where) {
    if (!j.is_object()) return Wrong(where, "an object of fields", j);
    bool ok = true;
    // Fields that the JSON does not mention keep the value they had, so {} is accepted and changes
    // nothing.
    for (const auto& [key, v] : j.items()) {
        WhereMark mark(where);
        where += '.';
        where += key;
        const FieldInfo* f = type.FindField(key);
        if (!f) {
            errors_.Add(where, "unknown field");
            ok = false;
            continue;
        }
        // Read stands left of && so that it runs even after an earlier failure. Swapped, the first
        // bad field would hide the problems of the rest.
        ok = Read(*f->type, f->access(value), v, where) && ok;
    }
    return ok;
}

bool ValueReader::ReadList(const ValueType& type, void* value, const json& j, std::string& where) {
    if (!j.is_array()) return Wrong(where, "a list", j);
    // The list takes its final size before any element is read. Queued references keep element
    // addresses, and growing the list afterwards could move the elements.
    type.resize(value, j.size());
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
        WhereMark mark(where);
        where += fmt::format("[{}]", i);
        ok = Read(*type.element, type.at(value, i), j[i], where) && ok;
    }
    return ok;
}

}  // namespace tv
