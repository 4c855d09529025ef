/*
 * Walks the chunks of a RIFF/WAVE file to learn its sample format and frame count without reading
 * the samples. Read goes from chunk to chunk by their stated sizes, hands the fmt chunk to
 * ParseFormat and finishes at the first data chunk, whose size gives the frame count. The fmt
 * chunk has to come first because that count is divided by its frame size. The caller's header is
 * written only on success.
 */
#include "engine/audio/WavHeader.h"

#include <fmt/format.h>

#include <array>
#include <cstring>
#include <fstream>

namespace tv {

namespace {

constexpr int kPcm = 1;
constexpr int kFloat = 3;
constexpr int kExtensible = 0xFFFE;

// WAV integers are little-endian; assembling them byte by byte gives the same value on any host
// and needs no alignment.
uint32_t U32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// Needs at least 26 readable bytes at f, whatever size says. On failure h may be partly filled.
bool ParseFormat(const unsigned char* f, uint32_t size, WavHeader& h, std::string& error) {
    if (size < 16) {
        error = fmt::format("the fmt chunk is {} bytes, too short", size);
        return false;
    }
    h.format = U16(f);
    h.channels = U16(f + 2);
    // A rate of 2^31 or more turns negative here and is refused by the lower bound below.
    h.sampleRate = static_cast<int>(U32(f + 4));
    h.blockAlign = U16(f + 12);
    h.bitsPerSample = U16(f + 14);
    // Extensible files keep the real format in the first two bytes of their sub-format.
    if (h.format == kExtensible && size >= 26) h.format = U16(f + 24);
    if (h.format != kPcm && h.format != kFloat) {
        error = fmt::format("sample format {} is not read (only PCM and float)", h.format);
        return false;
    }
    const bool bitsOk = h.format == kPcm ? (h.bitsPerSample == 8 || h.bitsPerSample == 16 ||
                                            h.bitsPerSample == 24 || h.bitsPerSample == 32)
                                         : (h.bitsPerSample == 32 || h.bitsPerSample == 64);
    // The frame size must agree with the other fields: 16-bit stereo needs 2 * 16 / 8 = 4 bytes.
    // This also guarantees a nonzero blockAlign, which Read divides by.
    if (!bitsOk || h.channels < 1 || h.channels > 8 || h.sampleRate < 1000 ||
        h.sampleRate > 384000 || h.blockAlign != h.channels * h.bitsPerSample / 8) {
        error = fmt::format("impossible format: {} channels, {} Hz, {} bits, {} bytes a frame",
                            h.channels, h.sampleRate, h.bitsPerSample, h.blockAlign);
        return false;
    }
    return true;
}

}  // namespace

bool WavHeader::Read(const std::string& path, WavHeader& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return false;
    }
    in.seekg(0, std::ios::end);
    const uint64_t fileSize = static_cast<uint64_t>(in.tellg());
    in.seekg(0);
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
        std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
        error = "not a WAV file (no RIFF/WAVE header)";
        return false;
    }
    WavHeader h;
    bool haveFormat = false;
    // The first chunk follows the 12-byte RIFF header. Positions are 64-bit, so adding a 32-bit
    // chunk size cannot wrap.
    uint64_t pos = 12;
    while (pos + 8 <= fileSize) {
        std::array<unsigned char, 8> chunk{};
        in.seekg(static_cast<std::streamoff>(pos));
        if (!in.read(reinterpret_cast<char*>(chunk.data()), chunk.size())) break;
        const uint32_t size = U32(chunk.data() + 4);
        const uint64_t body = pos + 8;
        // A chunk running past the end means a truncated file, which is refused rather than given
        // a shortened length.
        if (body + size > fileSize) {
            error = fmt::format("the {:.4s} chunk says {} bytes, but the file ends after {}",
                                reinterpret_cast<const char*>(chunk.data()), size, fileSize - body);
            return false;
        }
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0) {
            std::array<unsigned char, 40> f{};
            // At most 40 bytes are kept; a longer chunk is still skipped by its full size below.
            in.read(reinterpret_cast<char*>(f.data()), std::min<uint32_t>(size, f.size()));
            if (!ParseFormat(f.data(), size, h, error)) return false;
            haveFormat = true;
        } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
            if (!haveFormat) {
                error = "the data chunk comes before the fmt chunk";
                return false;
            }
            // 88200 bytes of 16-bit mono give 44100 frames; an incomplete last frame is dropped by
            // the division.
            h.frames = size / static_cast<uint32_t>(h.blockAlign);
            out = h;
            return true;
        }
        // A 5-byte chunk takes 8 + 5 + 1 = 14 bytes in all.
        pos = body + size + (size & 1);  // chunks are padded to an even length
    }
    error = haveFormat ? "no data chunk" : "no fmt chunk";
    return false;
}

}  // namespace tv
