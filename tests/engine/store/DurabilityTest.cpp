#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "engine/store/PersistentStore.h"
#include "engine/store/SaveDatabase.h"
#include "tests/engine/store/StoreTest.h"

namespace {

using Clock = std::chrono::steady_clock;
using DurabilityTest = StoreTest;

// Odd steps write strings, even steps integers, so both kinds are killed mid-write.
std::string KeyFor(int round, int step) {
    return "r" + std::to_string(round) + "k" + std::to_string(step);
}
int IntFor(int step) {
    return step * 7 - 1000;
}
std::string StringFor(int step) {
    return "value " + std::to_string(step);
}

// The child: sets keys as fast as it can and reports each one on the pipe once its set has
// returned. It never stops by itself; the parent kills it.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int round, int out) {
    tv::SaveDatabase db(file);
    tv::PersistentStore store(db);
    for (int step = 0;; ++step) {
        const std::string key = KeyFor(round, step);
        const bool ok =
            step % 2 ? store.SetString(key, StringFor(step)) : store.SetInt(key, IntFor(step));
        const std::string line = ok ? std::to_string(step) + "\n" : std::string("failed\n");
        if (write(out, line.data(), line.size()) != static_cast<ssize_t>(line.size()) || !ok)
            _exit(3);
    }
}

// Reads the child's reports until the pipe closes, killing the child at the given moment.
std::string ReadReports(int in, pid_t child, Clock::time_point killAt) {
    std::string reports;
    bool killed = false;
    char buffer[4096];
    while (true) {
        if (!killed && Clock::now() >= killAt) {
            kill(child, SIGKILL);
            killed = true;
        }
        pollfd p{in, POLLIN, 0};
        if (poll(&p, 1, killed ? 1000 : 1) < 0) break;
        if (!(p.revents & (POLLIN | POLLHUP))) continue;
        const ssize_t n = read(in, buffer, sizeof buffer);
        if (n <= 0) break;
        reports.append(buffer, static_cast<size_t>(n));
    }
    return reports;
}

std::vector<int> Steps(const std::string& reports, bool& sawFailure) {
    std::vector<int> steps;
    size_t start = 0;
    for (size_t end; (end = reports.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = reports.substr(start, end - start);
        if (line == "failed")
            sawFailure = true;
        else
            steps.push_back(std::stoi(line));
    }
    return steps;
}

TEST_F(DurabilityTest, AKilledWriterLosesNoCompletedWrite) {
    std::mt19937 rng(1207);
    std::uniform_int_distribution<int> killAfterMs(20, 120);
    std::vector<std::vector<int>> reported;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(SaveFile(), round, fds[1]);
        }
        close(fds[1]);
        const auto killAt = Clock::now() + std::chrono::milliseconds(killAfterMs(rng));
        const std::string reports = ReadReports(fds[0], child, killAt);
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        bool sawFailure = false;
        reported.push_back(Steps(reports, sawFailure));
        ASSERT_FALSE(sawFailure);

        // Every round starts on the file the last one was killed over, so recovery of a
        // killed log is part of what is checked.
        tv::SaveDatabase db(SaveFile());
        tv::PersistentStore store(db);
        EXPECT_EQ(db.CheckIntegrity(), "ok");
        EXPECT_TRUE(db.movedAside().empty());
        for (int r = 0; r <= round; ++r) {
            for (const int step : reported[r]) {
                const std::string key = KeyFor(r, step);
                if (step % 2)
                    ASSERT_EQ(store.GetString(key), StringFor(step)) << key;
                else
                    ASSERT_EQ(store.GetInt(key, INT32_MIN), IntFor(step)) << key;
            }
        }
    }
    EXPECT_TRUE(errors_.empty());
    size_t total = 0;
    for (const auto& r : reported)
        total += r.size();
    EXPECT_GT(total, 0u);
    RecordProperty("completed_writes", static_cast<int>(total));
}

// A log damaged after the game wrote it (the disk, another program) must cost no commit that
// had returned, and be reported once.
TEST_F(DurabilityTest, ADamagedLogCostsNoCommitThatHadReturned) {
    constexpr int kCommits = 60;
    const std::string kLong(20000, 'w');
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        tv::SaveDatabase db(SaveFile());
        tv::PersistentStore store(db);
        for (int i = 0; i < kCommits; ++i)
            if (!store.SetInt("k" + std::to_string(i), IntFor(i))) _exit(3);
        // A last commit of several pages, so that the log holds frames after the damage.
        if (!store.SetString("long", kLong)) _exit(3);
        // Gone without closing, as a killed game goes: the log stays as it was written.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::filesystem::path log = folder_ / "save.db-wal";
    std::string bytes = ReadFile(log);
    // Into the page of the log's first frame: its header is 32 bytes, a frame's 24.
    ASSERT_GT(bytes.size(), 32u + 24u + 600u);
    bytes.replace(32 + 24 + 100, 500, std::string(500, '\x5a'));
    WriteFile(log, bytes);

    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE("open " + std::to_string(open));
        tv::SaveDatabase db(SaveFile());
        tv::PersistentStore store(db);
        EXPECT_TRUE(db.persistent());
        EXPECT_EQ(db.CheckIntegrity(), "ok");
        for (int i = 0; i < kCommits; ++i)
            ASSERT_EQ(store.GetInt("k" + std::to_string(i), INT32_MIN), IntFor(i)) << i;
        EXPECT_EQ(store.GetString("long"), kLong);
    }
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("write-ahead log is damaged"), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[0].find(SaveFile().string()), std::string::npos) << errors_[0];
}

}  // namespace
