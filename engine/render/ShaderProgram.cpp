/*
 * Turns two GLSL sources into one linked GL program and sets its uniforms. Build puts a version
 * line and the caller's defines before each source, compiles both stages, links them and keeps
 * only the program's name; on failure it leaves no program behind. Use must come before the
 * setters, which act on whichever program is current.
 */
#include "engine/render/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/render/Gl.h"

namespace tv {

namespace {

// GL's reported length counts the closing NUL, so the buffer is at least one byte and the trailing
// NULs and newlines are trimmed for a message that ends cleanly.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n'))
        log.pop_back();
    return log;
}

// The sources are GLSL 3.30; GLSL ES 3.00 (WebGL2) reads them once told the precisions, and with
// `noperspective`, a reserved word there, left out.
#ifdef __EMSCRIPTEN__
constexpr std::string_view kVersionLine =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n#define noperspective\n";
#else
constexpr std::string_view kVersionLine = "#version 330 core\n";
#endif

GLuint Compile(GLenum stage, std::string_view source, std::string_view defines,
               std::string& error) {
    // The sources start after their version line, so that defines can sit between the two.
    const std::string full = std::string(kVersionLine) + std::string(defines) + std::string(source);
    // `full` has to live until glShaderSource returns, which takes its own copy of the text.
    const char* text = full.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
                InfoLog(shader, false);
        glDeleteShader(shader);
        // GL never gives out 0 as a shader name, so Build can read it as failure.
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    Destroy();
}

bool ShaderProgram::Build(std::string_view name, std::string_view vertexSource,
                          std::string_view fragmentSource, std::string_view defines,
                          std::string& error) {
    // Building again replaces the old program, and a failed build leaves program_ at 0.
    Destroy();
    std::string why;
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, defines, why);
    // The fragment stage is skipped once the vertex stage fails, so `why` keeps the vertex log and
    // only `vs` can need deleting below.
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource, defines, why) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        error = std::string(name) + " " + why;
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log must be read before Destroy deletes the program that holds it.
        error = std::string(name) + " link: " + InfoLog(program_, true);
        Destroy();
        return false;
    }
    return true;
}

// Zeroing the name makes a repeated call harmless; while there is a program, its context must be
// current.
void ShaderProgram::Destroy() {
    if (program_) glDeleteProgram(program_);
    program_ = 0;
}

void ShaderProgram::Use() const {
    glUseProgram(program_);
}

// Gives -1 for a name that is not an active uniform, and GL silently ignores a set to -1.
int ShaderProgram::Location(const char* uniform) const {
    return glGetUniformLocation(program_, uniform);
}

void ShaderProgram::Set(int location, float v) {
    glUniform1f(location, v);
}
void ShaderProgram::Set(int location, int v) {
    glUniform1i(location, v);
}
void ShaderProgram::Set(int location, const Vec2& v) {
    glUniform2fv(location, 1, glm::value_ptr(v));
}
void ShaderProgram::Set(int location, const Vec3& v) {
    glUniform3fv(location, 1, glm::value_ptr(v));
}
void ShaderProgram::Set(int location, const Vec4& v) {
    glUniform4fv(location, 1, glm::value_ptr(v));
}
// GL_FALSE means no transpose: glm stores matrices by column, as GL reads them.
void ShaderProgram::Set(int location, const Mat4& m) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace tv
