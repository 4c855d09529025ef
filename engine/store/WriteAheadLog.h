#pragma once

#include <cstddef>
#include <filesystem>

namespace tv {

// What a save file's write-ahead log ("<file>-wal") holds, read straight from its bytes
// before SQLite opens the file. SQLite replays a log up to its first damaged frame and
// quietly drops every frame after it; this finds out whether that is about to happen, so
// the loss can be told to the player instead of passing unseen.
//
// Frames written since the log last restarted carry the salts of its header and chain
// their checksums from it; frames left over from before a restart carry other salts and
// are rightly ignored. A broken chain followed by frames that still carry the header's
// salts, or a header that fails its own checksum, means damage; a broken last frame is only
// a write cut short by a kill.
class WriteAheadLog {
public:
    // Larger logs are not read (the save database keeps its log to a commit or two).
    static constexpr size_t kMaxBytes = 64u << 20;

    static WriteAheadLog Read(const std::filesystem::path& logFile);

    // There is a log with something in it.
    bool present() const { return present_; }
    // Frames SQLite can use, and frames of this log it will have to drop.
    size_t usableFrames() const { return usable_; }
    size_t lostFrames() const { return lost_; }
    bool headerDamaged() const { return headerDamaged_; }
    bool damaged() const { return headerDamaged_ || lost_ > 0; }

private:
    void Scan(const unsigned char* bytes, size_t size);

    bool present_ = false;
    bool headerDamaged_ = false;
    size_t usable_ = 0;
    size_t lost_ = 0;
};

}  // namespace tv
