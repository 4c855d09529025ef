#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace tv {

// What the renderer holds in GL objects, by the sizes and formats it asked for. A driver's own
// copies and padding are not seen here; this is the share of memory the game decides on.
class GlMemory {
public:
    enum class Kind : uint8_t { Buffer, Texture, Renderbuffer };

    static void Buffer(unsigned id, size_t bytes);
    static void Texture(unsigned id, int width, int height, unsigned format);
    static void Renderbuffer(unsigned id, int width, int height, unsigned format, int samples);
    static void Forget(Kind kind, unsigned id);

    static size_t Bytes();
    static size_t Bytes(Kind kind);
    static size_t PeakBytes();
    static size_t Count(Kind kind);

    // Bytes per texel of a sized internal format; 4 for one not listed (24-bit depth is kept
    // in 32 bits).
    static size_t TexelBytes(unsigned format);

private:
    static void Set(Kind kind, unsigned id, size_t bytes);
};

}  // namespace tv
