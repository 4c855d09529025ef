/*
 * Keeps a running account of the bytes behind each GL object by kind and name. Buffer, Texture and
 * Renderbuffer work out a size and pass it to Set, and Forget takes an entry out again, so a
 * kind's byte count stays the sum of its map. It makes no GL calls, so whoever deletes an object
 * must also call Forget.
 */
#include "engine/render/GlMemory.h"

#include <algorithm>
#include <array>

#include "engine/render/Gl.h"

namespace tv {

namespace {

struct Ledger {
    // Indexed by the value of Kind; another kind needs a larger array here and in bytes, and a
    // term in Total.
    std::array<std::unordered_map<unsigned, size_t>, 3> sizes;
    std::array<size_t, 3> bytes{};
    size_t peak = 0;
};

Ledger& Book() {
    static Ledger ledger;
    return ledger;
}

size_t Slot(GlMemory::Kind kind) {
    return static_cast<size_t>(kind);
}

size_t Total(const Ledger& ledger) {
    return ledger.bytes[0] + ledger.bytes[1] + ledger.bytes[2];
}

}  // namespace

void GlMemory::Set(Kind kind, unsigned id, size_t bytes) {
    // 0 is GL's name for no object.
    if (id == 0) return;
    Ledger& book = Book();
    const size_t slot = Slot(kind);
    // A new name starts at 0 bytes, so first entry and resize share one path: with 900 in total,
    // going from 100 to 250 gives 900 - 100 + 250 = 1050.
    size_t& held = book.sizes[slot][id];
    book.bytes[slot] = book.bytes[slot] - held + bytes;
    held = bytes;
    book.peak = std::max(book.peak, Total(book));
}

void GlMemory::Buffer(unsigned id, size_t bytes) {
    Set(Kind::Buffer, id, bytes);
}

void GlMemory::Texture(unsigned id, int width, int height, unsigned format) {
    // Clamped before the cast, which would turn -1 into a huge size.
    const size_t texels =
        static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
    Set(Kind::Texture, id, texels * TexelBytes(format));
}

void GlMemory::Renderbuffer(unsigned id, int width, int height, unsigned format, int samples) {
    const size_t texels =
        static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
    // 0 samples still store one value per pixel.
    Set(Kind::Renderbuffer, id,
        texels * TexelBytes(format) * static_cast<size_t>(std::max(samples, 1)));
}

void GlMemory::Forget(Kind kind, unsigned id) {
    Ledger& book = Book();
    const size_t slot = Slot(kind);
    const auto it = book.sizes[slot].find(id);
    // Forgetting a name twice must not subtract its bytes twice.
    if (it == book.sizes[slot].end()) return;
    book.bytes[slot] -= it->second;
    book.sizes[slot].erase(it);
}

size_t GlMemory::Bytes() {
    return Total(Book());
}

size_t GlMemory::Bytes(Kind kind) {
    return Book().bytes[Slot(kind)];
}

size_t GlMemory::PeakBytes() {
    return Book().peak;
}

size_t GlMemory::Count(Kind kind) {
    return Book().sizes[Slot(kind)].size();
}

size_t GlMemory::TexelBytes(unsigned format) {
    switch (format) {
        case GL_R8:
            return 1;
        case GL_RG8:
        case GL_DEPTH_COMPONENT16:
            return 2;
        case GL_RGB8:
            return 3;
        case GL_RGBA16F:
            return 8;
        case GL_RGBA32F:
            return 16;
        default:
            return 4;
    }
}

}  // namespace tv
