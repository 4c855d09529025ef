#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace tv {

// A linked vertex and fragment shader pair. Uniform locations are looked up once by the code
// that draws with it and set through the typed setters while the program is in use.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    // `defines` go in after the version line ("#define PIXEL_FOG\n"). False, with the
    // compiler's log and the shader's name, when either stage fails.
    bool Build(std::string_view name, std::string_view vertexSource,
               std::string_view fragmentSource, std::string_view defines, std::string& error);
    void Destroy();
    void Use() const;
    unsigned id() const { return program_; }

    int Location(const char* uniform) const;
    static void Set(int location, float v);
    static void Set(int location, int v);
    static void Set(int location, const Vec2& v);
    static void Set(int location, const Vec3& v);
    static void Set(int location, const Vec4& v);
    static void Set(int location, const Mat4& m);

private:
    unsigned program_ = 0;
};

}  // namespace tv
