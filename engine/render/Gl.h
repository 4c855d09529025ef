#pragma once

// The OpenGL entry points: through libepoxy on the desktop (OpenGL 3.3 core), straight from
// the browser's WebGL2 (OpenGL ES 3.0) in the web build, where libepoxy does not exist. The
// renderer uses only what both have.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

// A GL string for the log ("?" when the driver gives none).
inline const char* GlText(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return s ? s : "?";
}
