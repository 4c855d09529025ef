#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace tv {

class ContentErrors;
class ReferenceResolver;
class TemplateCache;
struct ValueType;

// Writes a JSON value from content into a field, by the field's ValueKind. References are
// handed to the resolver, template names to the template cache.
class ValueReader {
public:
    ValueReader(ContentErrors& errors, ReferenceResolver& refs, TemplateCache& templates)
        : errors_(errors), refs_(refs), templates_(templates) {}

    // `where` names the file, object and field ("file: Hero/Body: HitCollider.Power"); nested
    // values extend it while they are read and put it back after. False when the value was
    // reported as wrong.
    bool Read(const ValueType& type, void* value, const nlohmann::json& j, std::string& where);

private:
    bool ReadInt(void* value, const nlohmann::json& j, const std::string& where);
    bool ReadFloats(float* out, size_t n, const nlohmann::json& j, const std::string& where,
                    const char* expected);
    bool ReadColour(void* value, const nlohmann::json& j, const std::string& where);
    bool ReadEnum(const ValueType& type, void* value, const nlohmann::json& j,
                  const std::string& where);
    bool ReadReference(const ValueType& type, void* value, const nlohmann::json& j,
                       const std::string& where);
    bool ReadTemplate(const ValueType& type, void* value, const nlohmann::json& j,
                      const std::string& where);
    bool ReadBinding(const ValueType& type, void* value, const nlohmann::json& j,
                     const std::string& where);
    bool ReadStruct(const ValueType& type, void* value, const nlohmann::json& j,
                    std::string& where);
    bool ReadList(const ValueType& type, void* value, const nlohmann::json& j, std::string& where);
    bool Wrong(const std::string& where, const char* expected, const nlohmann::json& got);

    ContentErrors& errors_;
    ReferenceResolver& refs_;
    TemplateCache& templates_;
};

}  // namespace tv
