/*
 * Checks SqlitePrefs against real files in throwaway folders: what survives a reopen, what happens
 * to a file that can't be used, and how the store behaves when the folder can't hold one. A test
 * prepares bytes or rows on disk, calls Open under a LogCapture, then compares values, log lines
 * and the files left behind. Where an earlier store makes the file, the capture starts afterwards,
 * so that store's lines don't count. A store is destroyed before its file is cut, patched or
 * reopened, by an inner scope, reset() or a discarded result.
 */
#include "engine/prefs/SqlitePrefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace {

namespace fs = std::filesystem;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::SqlitePrefs;
using PrefsTests::RawSql;
using PrefsTests::ReadBytes;
using PrefsTests::TempDir;
using PrefsTests::WriteBytes;

// rfind from position 0 can match only at the start of a name, so prefs.sqlite itself is left out.
// directory_iterator gives no fixed order; sorting puts a database ahead of its own journal, as
// "X" sorts before "X-wal", and the tests index the result on that ground.
std::vector<fs::path> AsideFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0) found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// A store file from a previous run with enough rows to span several pages.
void WriteRealStore(const fs::path& dir) {
    // 200 values of 300 characters make about 60,000 bytes, some 15 pages of 4096, enough to halve
    // the file or patch its third page. The store is destroyed on return, so callers change a
    // closed file.
    auto prefs = SqlitePrefs::Open(dir.string());
    for (int i = 0; i < 200; ++i) prefs->SetString("key." + std::to_string(i), std::string(300, 'a' + i % 26));
}

TEST(SqlitePrefs, ValuesSurviveClosingAndReopening) {
    TempDir dir;
    const std::string dataDir = dir / "nested/data";  // missing folders are created
    const std::string big(300000, 'j');
    {
        // The inner scope ends the first store's life, so the values read below have to come from
        // the file.
        LogCapture log;
        auto prefs = SqlitePrefs::Open(dataDir);
        ASSERT_TRUE(prefs->persistent());
        EXPECT_EQ(fs::path(prefs->path()), fs::path(dataDir) / "prefs.sqlite");
        EXPECT_TRUE(prefs->SetString("Zarvo.Meta.GameCore.DataModel", big));
        // Quotes and a semicolon in the key would break a statement pasted together from text.
        EXPECT_TRUE(prefs->SetString("it's; \"odd\" \u2713", "yes"));
        EXPECT_TRUE(prefs->SetInt("coins", -42));
        EXPECT_TRUE(prefs->SetFloat("volume", 0.7f));
        EXPECT_TRUE(prefs->SetInt("gone", 1));
        EXPECT_TRUE(prefs->DeleteKey("gone"));
        // One key written as two kinds must leave a single value of the later kind: below,
        // GetString finds the text and GetInt answers its default, 5.
        EXPECT_TRUE(prefs->SetInt("retyped", 1));
        EXPECT_TRUE(prefs->SetString("retyped", "now text"));
        prefs->Save();
        EXPECT_EQ(RawSql(prefs->path(), "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
        EXPECT_TRUE(log.entries().empty());
    }
    LogCapture log;
    auto prefs = SqlitePrefs::Open(dataDir);
    // Compared inside EXPECT_TRUE so that a failure doesn't print 300,000 characters twice.
    EXPECT_TRUE(prefs->GetString("Zarvo.Meta.GameCore.DataModel") == big);
    EXPECT_EQ(prefs->GetString("it's; \"odd\" \u2713"), "yes");
    EXPECT_EQ(prefs->GetInt("coins"), -42);
    EXPECT_EQ(prefs->GetFloat("coins", 9.0f), 9.0f);  // kinds are kept in the file
    EXPECT_EQ(prefs->GetFloat("volume"), 0.7f);
    EXPECT_FALSE(prefs->HasKey("gone"));
    EXPECT_EQ(prefs->GetString("retyped"), "now text");
    EXPECT_EQ(prefs->GetInt("retyped", 5), 5);
    EXPECT_TRUE(log.entries().empty());  // a healthy file is neither moved nor complained about
    EXPECT_TRUE(AsideFiles(dataDir).empty());

    EXPECT_TRUE(prefs->DeleteAll());
    // The right side of the assignment runs first, so without this reset the new store would open
    // while the old one still held the file.
    prefs.reset();
    prefs = SqlitePrefs::Open(dataDir);
    EXPECT_FALSE(prefs->HasKey("coins"));
    EXPECT_FALSE(prefs->HasKey("Zarvo.Meta.GameCore.DataModel"));
}

// One way a store file can be unusable. `make` must leave a prefs.sqlite in `dir`, since the test
// reads its bytes before opening; a prefs.sqlite-wal beside it is optional and is then expected to
// be moved too.
struct DamagedFile {
    const char* name;
    std::function<void(const fs::path& dir)> make;
};

// mt19937 yields the same sequence for a given seed on any platform, so a failing case can be
// repeated. The cast keeps the low byte of each number.
std::string Garbage(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

const std::vector<DamagedFile>& DamagedFiles() {
    static const std::vector<DamagedFile> files = {
        {"garbage", [](const fs::path& dir) { WriteBytes(dir / "prefs.sqlite", Garbage(10000, 1)); }},
        {"text", [](const fs::path& dir) { WriteBytes(dir / "prefs.sqlite", "{\"coins\": 5}\n"); }},
        {"truncated header",
         [](const fs::path& dir) {
             WriteRealStore(dir);
             // An SQLite header is 100 bytes long, so 60 bytes cut it off in the middle.
             fs::resize_file(dir / "prefs.sqlite", 60);
         }},
        {"truncated body",
         [](const fs::path& dir) {
             WriteRealStore(dir);
             // The header stays whole here; what is missing are pages that it and the tables still
             // count on.
             fs::resize_file(dir / "prefs.sqlite", fs::file_size(dir / "prefs.sqlite") / 2);
         }},
        {"damaged page",
         [](const fs::path& dir) {
             WriteRealStore(dir);
             std::string bytes = ReadBytes(dir / "prefs.sqlite");
             const std::string junk = Garbage(600, 2);
             // With 4096-byte pages this is byte 8200, 8 bytes into the third page. The 600 bytes
             // replaced end at 8800, inside the same page, and the file keeps its length, so
             // neither header nor size gives the damage away.
             bytes.replace(2 * 4096 + 8, junk.size(), junk);
             WriteBytes(dir / "prefs.sqlite", bytes);
         }},
        {"other columns",
         [](const fs::path& dir) {
             // A sound SQLite file whose prefs table lacks the kind column: the schema has to be
             // checked, not just the file format.
             RawSql(dir / "prefs.sqlite",
                    "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT); INSERT INTO prefs VALUES('a', 'b')");
         }},
        {"no primary key",
         [](const fs::path& dir) {
             RawSql(dir / "prefs.sqlite", "CREATE TABLE prefs(key TEXT, kind INTEGER, value)");
         }},
        {"another program's database",
         [](const fs::path& dir) { RawSql(dir / "prefs.sqlite", "CREATE TABLE scores(player TEXT, points INTEGER)"); }},
        {"garbage with a journal beside it",
         [](const fs::path& dir) {
             WriteBytes(dir / "prefs.sqlite", Garbage(8192, 3));
             WriteBytes(dir / "prefs.sqlite-wal", Garbage(5000, 4));
             WriteBytes(dir / "prefs.sqlite-shm", Garbage(32768, 5));
         }},
    };
    return files;
}

TEST(SqlitePrefs, AnUnreadableFileIsMovedAsideAndAFreshStoreStarted) {
    for (const DamagedFile& damaged : DamagedFiles()) {
        SCOPED_TRACE(damaged.name);
        TempDir dir;
        damaged.make(dir.path());
        const fs::path file = dir.path() / "prefs.sqlite";
        // Read before Open, which moves the file and puts a new one under the same name.
        const std::string original = ReadBytes(file);
        const bool hadWal = fs::exists(dir.path() / "prefs.sqlite-wal");
        const std::string originalWal = hadWal ? ReadBytes(dir.path() / "prefs.sqlite-wal") : "";

        LogCapture log;
        auto prefs = SqlitePrefs::Open(dir.path().string());
        ASSERT_TRUE(prefs->persistent());

        const std::vector<fs::path> aside = AsideFiles(dir.path());
        // The -shm file of the journal case isn't expected among the moved files: the count is 2,
        // database and journal. Being an ASSERT, this also guards the indexing below.
        ASSERT_EQ(aside.size(), hadWal ? 2u : 1u);
        EXPECT_TRUE(ReadBytes(aside[0]) == original);
        if (hadWal) {
            EXPECT_EQ(aside[1].string(), aside[0].string() + "-wal");
            EXPECT_TRUE(ReadBytes(aside[1]) == originalWal);
        }
        const std::vector<std::string> warnings = log.Lines(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u) << (warnings.empty() ? "" : warnings[0]);
        EXPECT_NE(warnings[0].find(file.string()), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(aside[0].string()), std::string::npos) << warnings[0];
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);

        // The fresh store starts empty, works, and is a healthy file the next run keeps.
        EXPECT_FALSE(prefs->HasKey("key.1"));
        EXPECT_FALSE(prefs->HasKey("a"));
        EXPECT_TRUE(prefs->SetInt("coins", 12));
        prefs.reset();
        log.Clear();
        prefs = SqlitePrefs::Open(dir.path().string());
        EXPECT_EQ(prefs->GetInt("coins"), 12);
        EXPECT_TRUE(log.entries().empty());
        // An unchanged count means that the second Open accepted the fresh store instead of moving
        // it too.
        EXPECT_EQ(AsideFiles(dir.path()).size(), aside.size());
    }
}

TEST(SqlitePrefs, EachDamagedFileGetsItsOwnAsideName) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite";
    LogCapture log;
    WriteBytes(file, "first damaged file");
    // The returned store is discarded and so destroyed at the end of this statement, before the
    // next write replaces its file.
    SqlitePrefs::Open(dir.path().string());
    WriteBytes(file, "second damaged file");  // within the same second, so the time stamps collide
    SqlitePrefs::Open(dir.path().string());

    const std::vector<fs::path> aside = AsideFiles(dir.path());
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents = {ReadBytes(aside[0]), ReadBytes(aside[1])};
    // Sorted by content because the names needn't sort in the order in which the files were moved.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first damaged file", "second damaged file"}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST(SqlitePrefs, AnEmptyFileIsANewStoreNotADamagedOne) {
    TempDir dir;
    // SQLite takes a zero-length file for a new database, so there is nothing to rescue or warn
    // about.
    WriteBytes(dir.path() / "prefs.sqlite", "");
    LogCapture log;
    auto prefs = SqlitePrefs::Open(dir.path().string());
    EXPECT_TRUE(prefs->persistent());
    EXPECT_TRUE(prefs->SetInt("level", 2));
    EXPECT_TRUE(AsideFiles(dir.path()).empty());
    EXPECT_TRUE(log.entries().empty());
}

struct UnwritablePlace {
    const char* name;
    // Prepares the place and answers the data folder to open.
    std::function<std::string(const fs::path& dir)> make;
};

TEST(SqlitePrefs, AnUnwritableFolderFallsBackToMemoryAndSaysWhich) {
    const std::vector<UnwritablePlace> places = {
        {"folder below a plain file",
         [](const fs::path& dir) {
             // A folder can't be created below a plain file whatever the user's rights, so this
             // fails without changing permissions.
             WriteBytes(dir / "occupied", "not a folder");
             return (dir / "occupied" / "data").string();
         }},
        {"store path taken by a folder",
         [](const fs::path& dir) {
             // Here the data folder itself is fine and creating it succeeds; opening the database
             // file is what fails.
             fs::create_directories(dir / "data" / "prefs.sqlite");
             return (dir / "data").string();
         }},
    };
    for (const UnwritablePlace& place : places) {
        SCOPED_TRACE(place.name);
        TempDir dir;
        const std::string dataDir = place.make(dir.path());
        LogCapture log;
        auto prefs = SqlitePrefs::Open(dataDir);
        ASSERT_NE(prefs, nullptr);
        EXPECT_FALSE(prefs->persistent());
        EXPECT_EQ(prefs->path(), "");
        const std::vector<std::string> errors = log.Lines(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        // The space after the folder name makes sure that the whole path was logged, not just the
        // start of a longer one.
        EXPECT_NE(errors[0].find("folder " + dataDir + " "), std::string::npos) << errors[0];
        EXPECT_EQ(log.Count(LogLevel::Warning), 0u);  // nothing was taken for damaged and moved

        EXPECT_NE(errors[0].find("progress will not be saved"), std::string::npos) << errors[0];

        // The game keeps running on the memory store, whose writes say that nothing was saved.
        EXPECT_FALSE(prefs->SetString("Zarvo.Meta.GameCore.DataModel", "{}"));
        EXPECT_FALSE(prefs->SetInt("coins", 3));
        EXPECT_EQ(prefs->GetString("Zarvo.Meta.GameCore.DataModel"), "{}");
        EXPECT_EQ(prefs->GetInt("coins"), 3);
        EXPECT_EQ(prefs->GetFloat("coins", 1.5f), 1.5f);
        EXPECT_FALSE(prefs->DeleteKey("coins"));
        EXPECT_FALSE(prefs->HasKey("coins"));
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "said once, not at every save";
    }
}

// The game writes every kind with the matching value, so a kind column that disagrees was edited by
// hand: the value is read as what it is, and the row named once, instead of the record silently
// reading as missing and being written over with defaults.
TEST(SqlitePrefs, AKindColumnThatDisagreesWithItsValueIsLoggedAndTheValueIsRead) {
    TempDir dir;
    {
        // Closed at the end of this scope, before the rows are edited from outside.
        auto prefs = SqlitePrefs::Open(dir.path().string());
        ASSERT_TRUE(prefs->SetString("Zarvo.Meta.GameCore.DataModel", "{\"AttemptsCount\": 2}"));
        ASSERT_TRUE(prefs->SetInt("coins", 7));
        ASSERT_TRUE(prefs->SetString("name", "x"));
    }
    const fs::path file = dir.path() / "prefs.sqlite";
    // Three ways to disagree: text marked as kind 1, an integer marked as 0, which is the kind of
    // text as the last check shows, and a kind of 9.
    RawSql(file, "UPDATE prefs SET kind = 1 WHERE key = 'Zarvo.Meta.GameCore.DataModel'");
    RawSql(file, "UPDATE prefs SET kind = 0 WHERE key = 'coins'");
    RawSql(file, "UPDATE prefs SET kind = 9 WHERE key = 'name'");

    LogCapture log;
    auto prefs = SqlitePrefs::Open(dir.path().string());
    EXPECT_EQ(prefs->GetString("Zarvo.Meta.GameCore.DataModel"), "{\"AttemptsCount\": 2}");
    // The second read of the same key must not add a warning; the count of 3 below depends on it.
    EXPECT_EQ(prefs->GetString("Zarvo.Meta.GameCore.DataModel"), "{\"AttemptsCount\": 2}");
    EXPECT_EQ(prefs->GetInt("coins"), 7);
    EXPECT_EQ(prefs->GetString("name"), "x");
    const std::vector<std::string> warnings = log.Lines(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 3u) << "one line per row, however often it is read";
    EXPECT_EQ(warnings[0], "Prefs: \"Zarvo.Meta.GameCore.DataModel\" in " + file.string() +
                               " is marked as kind 1 but its value is not of that kind; it is read as text");
    EXPECT_NE(warnings[1].find("\"coins\""), std::string::npos);
    EXPECT_NE(warnings[2].find("kind 9"), std::string::npos);

    // Written again, the row is whole.
    ASSERT_TRUE(prefs->SetString("Zarvo.Meta.GameCore.DataModel", "{}"));
    // The store is still open and Save wasn't called, so SetString alone has to make the corrected
    // row visible to a reader of the file.
    EXPECT_EQ(RawSql(file, "SELECT kind FROM prefs WHERE key = 'Zarvo.Meta.GameCore.DataModel'"),
              std::vector<std::string>{"0"});
}

}  // namespace
