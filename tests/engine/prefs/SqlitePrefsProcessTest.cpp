#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/prefs/SqlitePrefs.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

// Behaviour that only shows across processes or under operating-system limits: a store killed while
// writing, a disk that refuses more bytes, and a folder the player may not write. Each runs the store in
// a forked child so the limits and the kill cannot touch the test runner.

namespace {

namespace fs = std::filesystem;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::SqlitePrefs;
using PrefsTests::ChildOutcome;
using PrefsTests::RawSql;
using PrefsTests::ReadBytes;
using PrefsTests::RunInChild;
using PrefsTests::TempDir;

// Collects failed checks inside a child, where gtest assertions would not reach the parent.
class ChildChecks {
public:
    void operator()(bool ok, const std::string& what) {
        if (!ok) m_failures += what + "\n";
    }
    std::string failures() const { return m_failures; }

private:
    std::string m_failures;
};

void ExpectChildPassed(const ChildOutcome& outcome) {
    ASSERT_TRUE(WIFEXITED(outcome.status)) << "child ended with status " << outcome.status << "\n" << outcome.report;
    EXPECT_EQ(outcome.report, "");
}

// The values the writer child stores: mostly small, every eighth one a save document big enough that
// the WAL fills and is checkpointed into the main file while the child runs.
std::string DocumentFor(int i) {
    return "{\"$type\": \"Zarvo.Meta.GameCore.DataModel\", \"n\": " + std::to_string(i) + ", \"pad\": \"" +
           std::string(20000, static_cast<char>('a' + i % 26)) + "\"}";
}
std::string KeyFor(int i) { return "key." + std::to_string(i); }

TEST(SqlitePrefsProcess, AKilledWriterKeepsEveryAcknowledgedKey) {
    TempDir dir;
    const std::string dataDir = dir.path().string();
    int acks[2];
    ASSERT_EQ(::pipe(acks), 0);

    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(acks[0]);
        auto prefs = SqlitePrefs::Open(dataDir);
        for (std::int32_t i = 0; i < 1000000; ++i) {
            bool ok = false;
            switch (i % 8) {
                case 0: ok = prefs->SetString(KeyFor(i), DocumentFor(i)); break;
                case 1:
                case 2:
                case 3: ok = prefs->SetInt(KeyFor(i), i * 3); break;
                case 4: ok = prefs->SetFloat(KeyFor(i), static_cast<float>(i) / 4.0f); break;
                default: ok = prefs->SetString(KeyFor(i), "v" + std::to_string(i)); break;
            }
            // Overwriting an older key as well, so the kill can also land in the middle of an update.
            if (ok && i >= 16) ok = prefs->SetInt(KeyFor(i - 16) + ".seen", i);
            const std::int32_t ack = ok ? i : -1;
            if (::write(acks[1], &ack, sizeof ack) != sizeof ack || !ok) ::_exit(1);
        }
        ::_exit(2);
    }
    ::close(acks[1]);

    // Let the child get well into its writing, kill it mid-stream, then count every acknowledgement it
    // managed to send before dying: each one was sent only after its commit returned.
    constexpr int kKillAfter = 1200;
    std::int32_t lastAck = -1;
    bool failed = false;
    std::int32_t ack;
    bool killed = false;
    ssize_t n;
    while ((n = ::read(acks[0], &ack, sizeof ack)) == sizeof ack || (n < 0 && errno == EINTR)) {
        if (n < 0) continue;
        if (ack < 0) failed = true;
        if (ack >= 0) {
            EXPECT_EQ(ack, lastAck + 1);
            lastAck = ack;
        }
        if (!killed && lastAck + 1 >= kKillAfter) {
            ::kill(pid, SIGKILL);
            killed = true;
        }
    }
    ::close(acks[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_FALSE(failed) << "a write failed in the child";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was not killed while writing";
    ASSERT_GE(lastAck + 1, kKillAfter);

    // Checked before the store opens the file, so its own repair path cannot hide damage.
    const fs::path file = dir.path() / "prefs.sqlite";
    EXPECT_EQ(RawSql(file, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});

    LogCapture log;
    auto prefs = SqlitePrefs::Open(dataDir);
    ASSERT_TRUE(prefs->persistent());
    EXPECT_TRUE(log.entries().empty());
    int missing = 0;
    for (int i = 0; i <= lastAck; ++i) {
        const std::string key = KeyFor(i);
        bool same = false;
        switch (i % 8) {
            case 0: same = prefs->GetString(key) == DocumentFor(i); break;
            case 1:
            case 2:
            case 3: same = prefs->GetInt(key, -1) == i * 3; break;
            case 4: same = prefs->GetFloat(key, -1.0f) == static_cast<float>(i) / 4.0f; break;
            default: same = prefs->GetString(key) == "v" + std::to_string(i); break;
        }
        if (i + 16 <= lastAck) same = same && prefs->GetInt(key + ".seen", -1) == i + 16;
        if (!same && ++missing <= 5) ADD_FAILURE() << "acknowledged key " << key << " lost or wrong";
    }
    EXPECT_EQ(missing, 0) << "of " << lastAck + 1 << " acknowledged keys";
}

// A store of a few kilobytes on a nearly full disk: with SQLite's default checkpoint the write-ahead
// log grows to about 4 MB before it is folded in, so every save failed once it reached the disk's
// end, for good. It is checkpointed and cut back every few commits, so saving goes on.
TEST(SqlitePrefsProcess, SavingGoesOnWhenTheDiskHasRoomForLittleMoreThanTheStore) {
    TempDir dir;
    const std::string dataDir = dir.path().string();
    const ChildOutcome outcome = RunInChild([&] {
        ChildChecks check;
        auto prefs = SqlitePrefs::Open(dataDir);
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 256 * 1024;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        LogCapture log;
        int failed = 0;
        for (int i = 0; i < 600; ++i) {
            const std::string record = "{\"CurrentLevelIndex\": " + std::to_string(i) + ", \"pad\": \"" +
                                       std::string(4000, static_cast<char>('a' + i % 26)) + "\"}";
            if (!prefs->SetString("Zarvo.Meta.GameCore.DataModel", record)) ++failed;
        }
        check(failed == 0, std::to_string(failed) + " of 600 saves failed: " +
                               (log.entries().empty() ? std::string() : log.entries().front().text));
        std::error_code ec;
        const auto wal = fs::file_size(fs::path(dataDir) / "prefs.sqlite-wal", ec);
        check(!ec && wal <= 128 * 1024, "write-ahead log of " + std::to_string(wal) + " bytes");
        return check.failures();
    });
    ExpectChildPassed(outcome);
}

// The same kill, landing on the game itself while it celebrates a level's last win: the confetti, the
// caption and the camera's way back take about three seconds before the flow counts the level, and a
// player may well leave in them. The win is stored when it happens, so the next run starts the level
// after it. The run is at 240 frames a second so the celebration spans hundreds of frames; a kill that
// comes only after the flow has counted the level proves nothing and the run is made again.
TEST(SqlitePrefsProcess, AGameKilledWhileItCelebratesALevelsLastWinKeepsTheWin) {
    const nlohmann::json catalogue = nlohmann::json::parse(
        ReadBytes(fs::path(ODDJOBS_CONTENT_DIR) / "configs" / "levels" / "TestLevels.json"));
    const std::size_t subLevels = catalogue["Levels"][0]["SubLevels"].size();
    ASSERT_GT(subLevels, 0u);
    const std::string lastWin = "Autoplay: level 1, sub-level " + std::to_string(subLevels) + " ";
    const std::string counted = "OnLevelComplete " + std::to_string(subLevels);

    bool inWindow = false;
    for (int attempt = 0; attempt < 3 && !inWindow; ++attempt) {
        TempDir dir;
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::dup2(out[1], STDERR_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            ::unsetenv("DISPLAY");
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            const std::string dataDir = dir.path().string();
            ::execl(ODDJOBS_BINARY, ODDJOBS_BINARY, "--headless", "--no-splash", "--autoplay", "--levels", "2", "--fps",
                    "240", "--data-dir", dataDir.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        std::string output;
        std::size_t scanned = 0;
        bool killed = false;
        char buffer[4096];
        ssize_t got = 0;
        while ((got = ::read(out[0], buffer, sizeof buffer)) > 0) {
            output.append(buffer, static_cast<std::size_t>(got));
            if (killed) continue;
            const std::size_t at = output.find(lastWin, scanned);
            if (at != std::string::npos && output.find('\n', at) != std::string::npos) {
                ::kill(pid, SIGKILL);
                killed = true;
            }
            scanned = output.size() > lastWin.size() ? output.size() - lastWin.size() : 0;
        }
        ::close(out[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(killed) << "the last sub-level of level 1 was never won:\n" << output;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << output;
        if (output.find(counted, output.find(lastWin)) != std::string::npos) continue;  // too late
        inWindow = true;

        const std::string stored = SqlitePrefs::Open(dir.path().string())->GetString("Zarvo.Meta.GameCore.DataModel");
        ASSERT_FALSE(stored.empty()) << output;
        const nlohmann::json record = nlohmann::json::parse(stored);
        EXPECT_EQ(record["CurrentLevelIndex"]["Value"], 1) << "the won level is kept:\n" << stored << "\n" << output;
        EXPECT_EQ(record["AttemptsCount"], 0);

        // And the next run plays the level after it.
        const std::string next = PrefsTests::RunShell("env -u DISPLAY SDL_AUDIODRIVER=dummy '" + std::string(ODDJOBS_BINARY) +
                                                      "' --headless --no-splash --no-menu --frames 30 --data-dir '" +
                                                      dir.path().string() + "' 2>&1");
        EXPECT_NE(next.find("Level 2, sub-level 1: "), std::string::npos) << next;
    }
    EXPECT_TRUE(inWindow) << "no kill landed in the celebration in three runs";
}

TEST(SqlitePrefsProcess, AWriteTheDiskRefusesFailsAndKeepsThePreviousValue) {
    TempDir dir;
    const std::string dataDir = dir.path().string();
    const ChildOutcome outcome = RunInChild([&] {
        ChildChecks check;
        auto prefs = SqlitePrefs::Open(dataDir);
        check(prefs->SetString("save", "version 1"), "first save");
        check(prefs->SetInt("coins", 5), "coins");

        // No file may grow past 256 KiB from here on: the same refusal a full disk gives.
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit saved = limit;
        limit.rlim_cur = 256 * 1024;
        ::setrlimit(RLIMIT_FSIZE, &limit);

        {
            LogCapture log;
            check(!prefs->SetString("save", std::string(2 * 1024 * 1024, 'x')),
                  "an uncommitted write reported success");
            const std::vector<std::string> errors = log.Lines(LogLevel::Error);
            check(errors.size() == 1 && errors[0].find("\"save\"") != std::string::npos,
                  "error line naming the key: " + (errors.empty() ? std::string("none") : errors[0]));
        }
        check(prefs->GetString("save") == "version 1",
              "previous value after the failed write: " + prefs->GetString("save"));
        check(prefs->GetInt("coins") == 5, "other key after the failed write");

        // Once there is room again the same store carries on.
        ::setrlimit(RLIMIT_FSIZE, &saved);
        check(prefs->SetInt("after", 1), "write after room came back");
        check(prefs->GetInt("after") == 1, "read after room came back");
        return check.failures();
    });
    ExpectChildPassed(outcome);

    const fs::path file = dir.path() / "prefs.sqlite";
    EXPECT_EQ(RawSql(file, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    auto prefs = SqlitePrefs::Open(dataDir);
    EXPECT_EQ(prefs->GetString("save"), "version 1");
    EXPECT_EQ(prefs->GetInt("coins"), 5);
    EXPECT_EQ(prefs->GetInt("after"), 1);
}

// Runs the checks as a user who owns nothing in the temp folder; for root, who may write anywhere,
// that means switching to nobody first.
ChildOutcome RunWithoutWriteAccess(const std::function<std::string()>& body) {
    return RunInChild([&]() -> std::string {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return "SKIP cannot switch to nobody";
        return body();
    });
}

constexpr fs::perms kReadOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;

TEST(SqlitePrefsProcess, AFolderOrFileThePlayerMayNotWriteFallsBackToMemoryAndIsLeftAlone) {
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);  // let the unprivileged child look inside

    const fs::path lockedFolder = dir.path() / "locked";
    fs::create_directories(lockedFolder);
    fs::permissions(lockedFolder, kReadOnlyFolder);

    // Stores from an earlier run that the player can read but not change: one in a read-only folder, one
    // a read-only file in a folder anyone may write.
    struct Existing {
        fs::path folder;
        fs::perms folderPerms;
    };
    const std::vector<Existing> existing = {
        {dir.path() / "locked-with-store", kReadOnlyFolder},
        {dir.path() / "read-only-store", fs::perms::all},
    };
    std::vector<std::string> originals;
    for (const Existing& e : existing) {
        auto prefs = SqlitePrefs::Open(e.folder.string());
        ASSERT_TRUE(prefs->SetString("Zarvo.Meta.GameCore.DataModel", "{\"level\": 9}"));
        prefs.reset();
        fs::permissions(e.folder / "prefs.sqlite",
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        fs::permissions(e.folder, e.folderPerms);
        originals.push_back(ReadBytes(e.folder / "prefs.sqlite"));
    }

    const ChildOutcome outcome = RunWithoutWriteAccess([&] {
        ChildChecks check;
        for (const fs::path& folder : {lockedFolder, existing[0].folder, existing[1].folder}) {
            LogCapture log;
            auto prefs = SqlitePrefs::Open(folder.string());
            const std::vector<std::string> errors = log.Lines(LogLevel::Error);
            check(!prefs->persistent(), folder.string() + " claimed to be persistent");
            check(errors.size() == 1 && errors[0].find("folder " + folder.string() + " ") != std::string::npos,
                  "error naming " + folder.string() + ": " + (errors.empty() ? std::string("none") : errors[0]));
            check(log.Count(LogLevel::Warning) == 0, folder.string() + " was taken for a damaged file");
            check(errors.size() == 1 && errors[0].find("progress will not be saved") != std::string::npos,
                  "says that progress will not be saved: " + (errors.empty() ? std::string("none") : errors[0]));
            // What an earlier run saved is still read; this run's changes stay in memory and say so.
            const std::string saved = prefs->GetString("Zarvo.Meta.GameCore.DataModel");
            check(saved == (folder == lockedFolder ? "" : "{\"level\": 9}"),
                  "saved progress read from " + folder.string() + ": '" + saved + "'");
            check(!prefs->SetInt("coins", 4) && prefs->GetInt("coins") == 4, "memory store in " + folder.string());
        }
        return check.failures();
    });
    if (outcome.report.rfind("SKIP", 0) == 0) GTEST_SKIP() << outcome.report;
    ExpectChildPassed(outcome);

    for (std::size_t i = 0; i < existing.size(); ++i) {
        SCOPED_TRACE(existing[i].folder.string());
        const fs::path file = existing[i].folder / "prefs.sqlite";
        EXPECT_TRUE(ReadBytes(file) == originals[i]);
        for (const auto& entry : fs::directory_iterator(existing[i].folder)) {
            EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
        }
    }
}

}  // namespace
