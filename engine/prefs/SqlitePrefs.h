#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/prefs/IPrefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// Preferences in one SQLite file, `<dataDir>/prefs.sqlite`. Every write is its own committed
// transaction before the setter returns, so a process killed at any moment keeps every write it was
// told succeeded, and the file stays consistent. The file is in WAL mode with synchronous=NORMAL: a
// commit is in the operating system's hands when it returns, which survives the process being killed
// (not a power cut, which may lose the last few commits but never corrupts the file).
//
// Not thread-safe: use one store from one thread (the game's main thread).
class SqlitePrefs : public IPrefs {
public:
    static constexpr std::string_view kFileName = "prefs.sqlite";

    // Opens or creates the store in `dataDir`, creating the folder if needed. Always answers a working
    // store (it throws only if not even an in-memory database can be made):
    // - a file that is not a usable preferences database (not SQLite, truncated, failing the integrity
    //   check, or holding a table of another shape) is renamed to `prefs.sqlite.corrupt-<UTC time>`,
    //   kept for inspection, logged as a warning naming both files, and a fresh store is started;
    // - a folder or file that cannot be written (read-only, or a disk too full to open the log) is
    //   logged once as an error naming the folder and saying that progress will not be saved; the store
    //   answered starts with what the file holds, if it can be read, and keeps changes in memory only
    //   (persistent() is false), so the game still runs where it left off. Its writers answer false:
    //   the value is kept for this run, but it was not saved.
    // The write-ahead log is checkpointed every few commits and cut back afterwards, so it stays small
    // beside a small store; a write refused for want of room first folds the log into the file and is
    // tried once more. After a failed write the store goes on trying each write, so saving resumes
    // once room comes back; the first failure is logged, and the first success after it.
    static std::unique_ptr<SqlitePrefs> Open(const std::string& dataDir);

    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    // Whether writes reach a file; false after falling back to memory.
    bool persistent() const { return m_persistent; }
    // The database file, or empty when the store lives in memory.
    const std::string& path() const { return m_path; }

protected:
    std::optional<PrefValue> Load(std::string_view key) const override;
    bool Contains(std::string_view key) const override;
    bool Store(std::string_view key, const PrefValue& value) override;
    bool Erase(std::string_view key) override;
    bool EraseAll() override;

private:
    SqlitePrefs(sqlite3* db, std::string path);

    static std::unique_ptr<SqlitePrefs> OpenInMemory();
    // Takes ownership of `db` (closing it on failure) and prepares the statements every call reuses.
    static std::unique_ptr<SqlitePrefs> Adopt(sqlite3* db, std::string path, std::string& error);

    bool Prepare(std::string& error);
    // Copies every row of the store file at `path` into this (memory) store; answers how many.
    int CopyRowsFrom(const std::string& path);
    // The value of the row m_select stands on, whose kind column does not match its value.
    std::optional<PrefValue> LoadMismatched(std::string_view key, int kind, int stored) const;
    bool RunWrite(sqlite3_stmt* statement, std::string_view action, std::optional<std::string_view> key);

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_select = nullptr;
    sqlite3_stmt* m_exists = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_deleteAll = nullptr;
    std::string m_path;
    bool m_persistent = false;
    bool m_fallback = false;  // kept in memory because the folder could not be written
    int m_failedWrites = 0;   // failed writes since the last one that succeeded
    mutable std::set<std::string, std::less<>> m_reportedKinds;  // keys whose kind mismatch is logged
};

}  // namespace Engine
