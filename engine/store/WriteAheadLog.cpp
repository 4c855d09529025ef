#include "engine/store/WriteAheadLog.h"

#include <cstdint>
#include <fstream>
#include <system_error>
#include <vector>

namespace tv {

namespace {

constexpr size_t kHeaderBytes = 32;
constexpr size_t kFrameHeaderBytes = 24;
constexpr uint32_t kMagic = 0x377f0682;  // the low bit says the checksums read big-endian

uint32_t BigEndian(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

uint32_t LittleEndian(const unsigned char* p) {
    return (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
}

// SQLite's running checksum over whole 8-byte steps.
struct Checksum {
    bool bigEndian = false;
    uint32_t s1 = 0;
    uint32_t s2 = 0;

    void Add(const unsigned char* p, size_t n) {
        for (size_t i = 0; i + 8 <= n; i += 8) {
            const uint32_t a = bigEndian ? BigEndian(p + i) : LittleEndian(p + i);
            const uint32_t b = bigEndian ? BigEndian(p + i + 4) : LittleEndian(p + i + 4);
            s1 += a + s2;
            s2 += b + s1;
        }
    }
    bool Matches(const unsigned char* stored) const {
        return BigEndian(stored) == s1 && BigEndian(stored + 4) == s2;
    }
};

bool ValidPageSize(uint32_t size) {
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

}  // namespace

WriteAheadLog WriteAheadLog::Read(const std::filesystem::path& logFile) {
    WriteAheadLog log;
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(logFile, ec);
    if (ec || size == 0 || size > kMaxBytes) return log;
    std::ifstream in(logFile, std::ios::binary);
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return log;
    log.Scan(bytes.data(), bytes.size());
    return log;
}

void WriteAheadLog::Scan(const unsigned char* bytes, size_t size) {
    // A header cut short can only be a log killed as it began: it held no commit yet.
    if (size < kHeaderBytes) return;
    present_ = true;
    const uint32_t magic = BigEndian(bytes);
    const uint32_t pageSize = BigEndian(bytes + 8);
    Checksum sum;
    sum.bigEndian = (magic & 1) != 0;
    sum.Add(bytes, 24);
    if ((magic & ~1u) != kMagic || !ValidPageSize(pageSize) || !sum.Matches(bytes + 24)) {
        headerDamaged_ = size > kHeaderBytes;
        return;
    }
    const unsigned char* salts = bytes + 16;
    const size_t frameBytes = kFrameHeaderBytes + pageSize;
    bool chained = true;
    bool brokenFrameOurs = false;
    size_t after = 0;
    for (size_t at = kHeaderBytes; at + frameBytes <= size; at += frameBytes) {
        const unsigned char* frame = bytes + at;
        const bool ours = BigEndian(frame + 8) == BigEndian(salts) &&
                          BigEndian(frame + 12) == BigEndian(salts + 4);
        if (!chained) {
            if (ours) ++after;
            continue;
        }
        sum.Add(frame, 8);
        sum.Add(frame + kFrameHeaderBytes, pageSize);
        chained = ours && sum.Matches(frame + 16);
        if (chained)
            ++usable_;
        else
            brokenFrameOurs = ours;
    }
    // A last frame that fails its checksum is a frame still being written when the game was
    // killed (its header and its page are two writes): part of the commit being written,
    // never a loss. Frames of this log after a broken one are.
    if (after > 0) lost_ = after + (brokenFrameOurs ? 1 : 0);
}

}  // namespace tv
