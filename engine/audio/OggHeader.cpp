/*
 * Reads the whole file into memory and takes the channel count and rate from the first page and
 * the length from the last, decoding no audio. The checks run from the front of the file to its
 * end, and the first that fails returns its reason in error. The caller's header is assigned only
 * after all of them pass.
 */
#include "engine/audio/OggHeader.h"

#include <fmt/format.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace tv {

namespace {

constexpr size_t kPageHeader = 27;  // "OggS" up to the segment count
constexpr int kLastPageFlag = 4;

// Assembles a little-endian number from its highest byte down: 44 AC 00 00 gives 0xAC44, which is
// 44100.
uint64_t Le(const unsigned char* p, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

bool IsPage(const std::vector<unsigned char>& b, size_t at) {
    return at + kPageHeader <= b.size() && std::memcmp(&b[at], "OggS", 4) == 0 && b[at + 4] == 0;
}

}  // namespace

bool OggHeader::Read(const std::string& path, WavHeader& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return false;
    }
    const std::vector<unsigned char> b{std::istreambuf_iterator<char>(in),
                                       std::istreambuf_iterator<char>()};
    if (!IsPage(b, 0)) {
        error = "not an Ogg file (no OggS page at its start)";
        return false;
    }
    // The first page holds the identification packet alone: "\x01vorbis", version, channels,
    // rate.
    const size_t segments = b[26];
    const size_t packet = kPageHeader + segments;
    // Sixteen bytes reach through the rate: type 1, "vorbis" 6, version 4, channels 1, rate 4.
    // With one segment the packet starts at 28, the channels sit at 39 and the rate at 40 to 43.
    if (packet + 16 > b.size() || b[packet] != 1 || std::memcmp(&b[packet + 1], "vorbis", 6) != 0) {
        error = "not a Vorbis stream (its first packet is no Vorbis identification)";
        return false;
    }
    WavHeader h;
    h.channels = b[packet + 11];
    h.sampleRate = static_cast<int>(Le(&b[packet + 12], 4));
    if (h.channels < 1 || h.channels > 8 || h.sampleRate < 1000 || h.sampleRate > 384000) {
        error = fmt::format("impossible format: {} channels, {} Hz", h.channels, h.sampleRate);
        return false;
    }
    // The last page is the last "OggS" whose page says it ends the stream.
    const unsigned char* found = nullptr;
    // Starts one past the last offset where a page header fits, since at-- steps down before the
    // test. For 100 bytes the first offset tried is 73, and offset 0 is still tried.
    for (size_t at = b.size() >= kPageHeader ? b.size() - kPageHeader + 1 : 0; at-- > 0;) {
        if (IsPage(b, at)) {
            found = &b[at];
            break;
        }
    }
    if (!found || !(found[5] & kLastPageFlag)) {
        error = "the stream has no last page (the file is cut short)";
        return false;
    }
    const uint64_t granule = Le(found + 6, 8);
    // All bits set is Ogg's mark for a page on which no packet ends, so it must not pass for a
    // length.
    if (granule == UINT64_MAX) {
        error = "the last page has no sample position";
        return false;
    }
    h.frames = granule;
    h.blockAlign = 0;
    out = h;
    return true;
}

}  // namespace tv
