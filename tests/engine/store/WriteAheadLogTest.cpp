/*
 * Checks what WriteAheadLog::Read reports for a log that is whole, damaged, cut short or followed
 * by a stale frame. A child process writes a real log and exits, and the parent then changes a
 * fresh copy of those bytes for each case and reads it back from a file of its own. Offsets are
 * worked out from the page size in the log itself.
 */
#include "engine/store/WriteAheadLog.h"

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/store/PersistentStore.h"
#include "engine/store/SaveDatabase.h"
#include "tests/engine/store/StoreTest.h"

namespace {

using WriteAheadLogTest = StoreTest;

constexpr size_t kHeader = 32;
// Page i starts at 32 + i * (24 + pageSize) + 24.
constexpr size_t kFrameHeader = 24;

TEST_F(WriteAheadLogTest, TellsDamageFromAWriteCutShortAndFromFramesOfAnEarlierRound) {
    // A log as a killed game leaves it: one commit of several pages.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        tv::SaveDatabase db(SaveFile());
        tv::PersistentStore store(db);
        // _exit runs no destructors, so the database is never closed and its log stays on disk.
        // The exit code carries the result to the parent.
        _exit(store.SetString("long", std::string(20000, 'w')) ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string log = ReadFile(folder_ / "save.db-wal");
    ASSERT_GT(log.size(), kHeader);
    // Big-endian: bytes 0x10 0x00 give 4096. The casts keep a byte above 0x7F from turning
    // negative.
    const size_t pageSize =
        (static_cast<unsigned char>(log[10]) << 8) | static_cast<unsigned char>(log[11]);
    const size_t frame = kFrameHeader + pageSize;
    const size_t frames = (log.size() - kHeader) / frame;
    // The cases need a first, a middle and a last frame that differ.
    ASSERT_GE(frames, 3u);
    const auto framePage = [&](size_t i) { return kHeader + i * frame + kFrameHeader; };

    struct Case {
        const char* name;
        std::function<void(std::string&)> change;
        bool damaged;
        size_t usable;
        size_t lost;
    };
    // Damage costs its own frame and those after it: with 6 frames, a bad second page leaves 1
    // usable and 5 lost. A cut last frame is simply not usable, and counts as neither damaged nor
    // lost.
    const std::vector<Case> cases = {
        {"as written", [](std::string&) {}, false, frames, 0},
        {"first page damaged", [&](std::string& b) { b[framePage(0) + 7] ^= 0x40; }, true, 0,
         frames},
        {"a middle page damaged", [&](std::string& b) { b[framePage(1) + 100] ^= 1; }, true, 1,
         frames - 1},
        {"last page cut short by a kill",
         [&](std::string& b) { b.replace(framePage(frames - 1), 64, std::string(64, '\0')); },
         false, frames - 1, 0},
        {"a frame of an earlier round after the last",
         [&](std::string& b) {
             std::string old = b.substr(kHeader, frame);
             old[8] ^= 0x01;  // another first salt
             b += old;
         },
         false, frames, 0},
        {"header damaged", [](std::string& b) { b[17] ^= 0x10; }, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = log;
        c.change(bytes);
        const std::filesystem::path p = folder_ / "changed-wal";
        WriteFile(p, bytes);
        const tv::WriteAheadLog read = tv::WriteAheadLog::Read(p);
        EXPECT_TRUE(read.present());
        EXPECT_EQ(read.damaged(), c.damaged);
        EXPECT_EQ(read.usableFrames(), c.usable);
        EXPECT_EQ(read.lostFrames(), c.lost);
    }
    EXPECT_FALSE(tv::WriteAheadLog::Read(folder_ / "none-wal").present());
}

}  // namespace
