#include "engine/prefs/SqlitePrefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

// The kind column holds the PrefValue alternative's index, so these must follow the variant's order.
enum Kind : int { kString = 0, kInt = 1, kFloat = 2 };
static_assert(std::is_same_v<std::variant_alternative_t<kString, PrefValue>, std::string>);
static_assert(std::is_same_v<std::variant_alternative_t<kInt, PrefValue>, int>);
static_assert(std::is_same_v<std::variant_alternative_t<kFloat, PrefValue>, float>);

// Another process holding the write lock (a second copy of the game) finishes a one-row commit in far
// less than this; waiting longer would only stall a frame.
constexpr int kBusyTimeoutMs = 1000;

// The write-ahead log is folded into the file once it holds this many pages (SQLite's default is 1000,
// about 4 MB: a thousand times a small store, and more than a nearly full phone may have). A commit of
// a save document is a few pages, so this checkpoints every few saves at a cost of microseconds.
constexpr int kWalAutoCheckpointPages = 16;
// After a checkpoint the log file is cut back to this size, so a burst of big writes does not leave a
// large file behind.
constexpr int kJournalSizeLimitBytes = 64 * 1024;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";

// Resets a reused statement however the call using it ends, so no read transaction is left open
// (an open one would keep the WAL from being checkpointed) and no bound text outlives its call.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : m_statement(statement) {}
    ~StatementUse() {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* m_statement;
};

// The bound text must outlive the step; every caller steps before returning.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // An empty view may carry a null pointer, which SQLite would store as NULL rather than "".
    const char* data = text.data() ? text.data() : "";
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

bool IsCorruption(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Describe(sqlite3* db, int code) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return text + " [code " + std::to_string(code) + "]";
}

struct Connection {
    Connection() = default;
    ~Connection() { Close(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Close() {
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }
    sqlite3* Release() { return std::exchange(db, nullptr); }

    sqlite3* db = nullptr;
};

enum class Verdict { Ready, Corrupt, Unusable };

struct OpenResult {
    Verdict verdict = Verdict::Unusable;
    std::string reason;
};

// Runs one statement that takes no parameters, handing each row's first column to `row`.
template <typename RowFn>
int RunSql(sqlite3* db, const char* sql, RowFn&& row) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        row(std::string(text ? reinterpret_cast<const char*>(text) : "",
                        static_cast<std::size_t>(sqlite3_column_bytes(statement, 0))));
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int RunSql(sqlite3* db, const char* sql) {
    return RunSql(db, sql, [](const std::string&) {});
}

OpenResult Failure(sqlite3* db, int code, const char* step) {
    return {IsCorruption(code) ? Verdict::Corrupt : Verdict::Unusable, std::string(step) + ": " + Describe(db, code)};
}

// A database with no schema at all is a new file; one with a prefs table must have exactly our
// columns. Anything else is somebody else's file and is not written into.
OpenResult CheckShape(sqlite3* db) {
    std::vector<std::string> tables;
    int rc =
        RunSql(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
               [&](std::string name) { tables.push_back(std::move(name)); });
    if (rc != SQLITE_OK) return Failure(db, rc, "reading the schema");
    if (tables.empty()) return {Verdict::Ready, {}};

    bool hasPrefs = false;
    for (const std::string& name : tables) hasPrefs = hasPrefs || name == "prefs";
    if (!hasPrefs) return {Verdict::Corrupt, "no prefs table; found table \"" + tables.front() + "\""};

    // name|pk for each column, in declaration order.
    std::vector<std::string> columns;
    rc = RunSql(db, "SELECT name || '|' || pk FROM pragma_table_info('prefs') ORDER BY cid",
                [&](std::string column) { columns.push_back(std::move(column)); });
    if (rc != SQLITE_OK) return Failure(db, rc, "reading the prefs columns");
    const std::vector<std::string> expected = {"key|1", "kind|0", "value|0"};
    if (columns != expected) {
        std::string found;
        for (const std::string& column : columns) {
            const std::size_t bar = column.find('|');
            found += (found.empty() ? "" : ", ") + column.substr(0, bar) +
                     (column.substr(bar + 1) == "0" ? "" : " PRIMARY KEY");
        }
        return {Verdict::Corrupt, "prefs table is (" + found + "), expected (key PRIMARY KEY, kind, value)"};
    }
    return {Verdict::Ready, {}};
}

// The integrity check can list thousands of damaged cells; the first few say enough for a log line.
std::string Summarize(const std::vector<std::string>& problems) {
    constexpr std::size_t kMaxLength = 240;
    std::string text;
    for (const std::string& row : problems) {
        std::size_t start = 0;
        while (start <= row.size()) {
            const std::size_t end = std::min(row.find('\n', start), row.size());
            const std::string line = row.substr(start, end - start);
            if (!line.empty() && line.rfind("***", 0) != 0) text += (text.empty() ? "" : "; ") + line;
            start = end + 1;
        }
    }
    if (text.empty()) return "no answer";
    if (text.size() > kMaxLength) text = text.substr(0, kMaxLength) + "...";
    return text;
}

// Opens `path` and makes it ready for use, or says why it cannot be used. On Ready the connection is
// left open in `connection`.
OpenResult OpenDatabase(const std::string& path, Connection& connection) {
    std::error_code sizeError;
    const bool fresh = fs::file_size(path, sizeError) == 0 || sizeError;  // missing or empty: nothing stored yet
    int rc = sqlite3_open_v2(path.c_str(), &connection.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Failure(connection.db, rc, "opening");
    sqlite3* db = connection.db;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Closing the last connection normally folds the WAL into the file. While the file is unproven that
    // would rewrite a damaged file before it is moved aside, so it is only allowed once it checks out.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Reading the whole file first: damage found later would surface as lost or garbled values.
    std::vector<std::string> problems;
    rc = RunSql(db, "PRAGMA integrity_check", [&](std::string line) { problems.push_back(std::move(line)); });
    if (rc != SQLITE_OK) return Failure(db, rc, "integrity check");
    if (problems.size() != 1 || problems.front() != "ok") {
        return {Verdict::Corrupt, "integrity check: " + Summarize(problems)};
    }

    OpenResult shape = CheckShape(db);
    if (shape.verdict != Verdict::Ready) return shape;

    // SQLite quietly opens a file it may not write as read-only; every later write would then fail.
    if (sqlite3_db_readonly(db, "main") == 1) return {Verdict::Unusable, "the file is read-only"};

    // A file made just now holds nothing to lose, so its setup (the switch to WAL, the table) does not
    // wait for the disk: that is six syncs of a first launch. A crash in the middle leaves a file that
    // fails the checks above at the next start and is set aside and made afresh. Every write after
    // the setup is synchronous as usual.
    if (fresh) {
        rc = RunSql(db, "PRAGMA synchronous = OFF");
        if (rc != SQLITE_OK) return Failure(db, rc, "setting synchronous");
    }
    std::string mode;
    rc = RunSql(db, "PRAGMA journal_mode = WAL", [&](std::string answer) { mode = std::move(answer); });
    if (rc != SQLITE_OK) return Failure(db, rc, "switching to WAL");
    if (mode != "wal") {
        // Still safe (each write remains one transaction), just slower; worth knowing about.
        Log::Warning("Prefs: " + path + " stays in journal mode \"" + mode + "\" instead of WAL");
    }
    const std::string sizeLimit = "PRAGMA journal_size_limit = " + std::to_string(kJournalSizeLimitBytes);
    rc = RunSql(db, sizeLimit.c_str());
    if (rc != SQLITE_OK) return Failure(db, rc, "limiting the journal size");
    sqlite3_wal_autocheckpoint(db, kWalAutoCheckpointPages);
    rc = RunSql(db, kCreateTable);
    if (rc != SQLITE_OK) return Failure(db, rc, "creating the prefs table");
    rc = RunSql(db, "PRAGMA synchronous = NORMAL");
    if (rc != SQLITE_OK) return Failure(db, rc, "setting synchronous");
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {Verdict::Ready, {}};
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &utc);
    return buffer;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

constexpr const char* kJournalSuffixes[] = {"-wal", "-journal"};

// Which of the journal files SQLite keeps beside `path` are there now.
std::vector<std::string> JournalsBeside(const std::string& path) {
    std::vector<std::string> found;
    for (const char* suffix : kJournalSuffixes) {
        if (Exists(path + suffix)) found.emplace_back(suffix);
    }
    return found;
}

// Renames the damaged file to an unused `<file>.corrupt-<stamp>` name and answers that name, or
// nothing with `error` set. Journal files that were beside it before it was opened belong to it and go
// with it (left behind, they would be replayed into, or discarded by, the fresh store); ones that only
// appeared while checking it are empty and are removed.
std::optional<std::string> MoveAside(const std::string& path, const std::vector<std::string>& journals,
                                     std::string& error) {
    const std::string base = path + ".corrupt-" + UtcStamp();
    std::string aside = base;
    for (int n = 2; Exists(aside) || Exists(aside + "-wal") || Exists(aside + "-journal"); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (const char* suffix : kJournalSuffixes) {
        if (std::find(journals.begin(), journals.end(), suffix) == journals.end()) {
            fs::remove(path + suffix, ec);
            continue;
        }
        fs::rename(path + suffix, aside + suffix, ec);
        if (ec) {
            // Left where it is, SQLite discards it when it finds the new, empty database.
            Log::Warning("Prefs: could not move " + path + suffix + " to " + aside + suffix + " (" + ec.message() +
                         ")");
        }
    }
    // The shared-memory index holds no data of its own and is rebuilt from the WAL.
    fs::remove(path + "-shm", ec);
    return aside;
}

}  // namespace

SqlitePrefs::SqlitePrefs(sqlite3* db, std::string path)
    : m_db(db), m_path(std::move(path)), m_persistent(!m_path.empty()) {}

SqlitePrefs::~SqlitePrefs() {
    for (sqlite3_stmt* statement : {m_select, m_exists, m_upsert, m_delete, m_deleteAll}) sqlite3_finalize(statement);
    sqlite3_close_v2(m_db);
}

std::unique_ptr<SqlitePrefs> SqlitePrefs::Adopt(sqlite3* db, std::string path, std::string& error) {
    std::unique_ptr<SqlitePrefs> prefs(new SqlitePrefs(db, std::move(path)));
    if (!prefs->Prepare(error)) return nullptr;
    return prefs;
}

bool SqlitePrefs::Prepare(std::string& error) {
    struct Wanted {
        sqlite3_stmt** statement;
        const char* sql;
    };
    const Wanted wanted[] = {
        {&m_select, "SELECT kind, value FROM prefs WHERE key = ?1"},
        {&m_exists, "SELECT 1 FROM prefs WHERE key = ?1"},
        {&m_upsert,
         "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&m_delete, "DELETE FROM prefs WHERE key = ?1"},
        {&m_deleteAll, "DELETE FROM prefs"},
    };
    for (const Wanted& w : wanted) {
        const int rc = sqlite3_prepare_v3(m_db, w.sql, -1, SQLITE_PREPARE_PERSISTENT, w.statement, nullptr);
        if (rc != SQLITE_OK) {
            error = "preparing \"" + std::string(w.sql) + "\": " + Describe(m_db, rc);
            return false;
        }
    }
    return true;
}

std::unique_ptr<SqlitePrefs> SqlitePrefs::OpenInMemory() {
    Connection connection;
    int rc = sqlite3_open_v2(":memory:", &connection.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) rc = RunSql(connection.db, kCreateTable);
    if (rc != SQLITE_OK)
        throw std::runtime_error("Prefs: cannot create an in-memory store: " + Describe(connection.db, rc));
    sqlite3_extended_result_codes(connection.db, 1);
    std::string error;
    auto prefs = Adopt(connection.Release(), {}, error);
    if (!prefs) throw std::runtime_error("Prefs: cannot create an in-memory store: " + error);
    return prefs;
}

std::unique_ptr<SqlitePrefs> SqlitePrefs::Open(const std::string& dataDir) {
    const std::string path = (fs::path(dataDir) / kFileName).string();
    // `readSaved`: the file is sound but cannot be written (a read-only folder or file, a full disk), so
    // what an earlier run saved is still read, and only this run's changes are lost.
    const auto inMemory = [&](const std::string& reason, bool readSaved = true) {
        std::unique_ptr<SqlitePrefs> prefs = OpenInMemory();
        prefs->m_fallback = true;
        const int copied = readSaved ? prefs->CopyRowsFrom(path) : 0;
        Log::Error("Prefs: cannot keep preferences in the folder " + dataDir + " (" + reason + "); " +
                   (copied > 0 ? "read the " + std::to_string(copied) + " values saved there, but " : std::string()) +
                   "progress will not be saved: this run keeps changes in memory only and they are lost when it ends");
        return prefs;
    };

    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) return inMemory("creating the folder: " + ec.message());

    const std::vector<std::string> journals = JournalsBeside(path);
    Connection connection;
    OpenResult opened = OpenDatabase(path, connection);
    if (opened.verdict == Verdict::Corrupt) {
        connection.Close();
        std::string moveError;
        const std::optional<std::string> aside = MoveAside(path, journals, moveError);
        if (!aside) {
            return inMemory(path + " is not a readable preferences database (" + opened.reason +
                                ") and could not be moved aside: " + moveError,
                            false);
        }
        Log::Warning("Prefs: " + path + " is not a readable preferences database (" + opened.reason +
                     "); moved it to " + *aside + " and started a fresh store");
        opened = OpenDatabase(path, connection);
    }
    if (opened.verdict != Verdict::Ready) return inMemory(path + ": " + opened.reason);

    std::string error;
    auto prefs = Adopt(connection.Release(), path, error);
    if (!prefs) return inMemory(path + ": " + error);
    return prefs;
}

int SqlitePrefs::CopyRowsFrom(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return 0;
    // Read-only first; a WAL file without its shared-memory index in a folder that cannot be written
    // refuses that, and then the file is read as it stands (what a clean close left in it).
    Connection source;
    int rc = sqlite3_open_v2(path.c_str(), &source.db, SQLITE_OPEN_READONLY, nullptr);
    const auto readable = [&] {
        return rc == SQLITE_OK && RunSql(source.db, "SELECT count(*) FROM prefs") == SQLITE_OK;
    };
    if (!readable()) {
        source.Close();
        const std::string uri = "file:" + path + "?immutable=1";
        rc = sqlite3_open_v2(uri.c_str(), &source.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (!readable()) return 0;
    }
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(source.db, "SELECT key, kind, value FROM prefs", -1, &rows, nullptr) != SQLITE_OK) return 0;
    int copied = 0;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        StatementUse use(m_upsert);
        for (int column = 0; column < 3; ++column) sqlite3_bind_value(m_upsert, column + 1, sqlite3_column_value(rows, column));
        if (sqlite3_step(m_upsert) == SQLITE_DONE) ++copied;
    }
    sqlite3_finalize(rows);
    return copied;
}

std::optional<PrefValue> SqlitePrefs::Load(std::string_view key) const {
    StatementUse use(m_select);
    BindText(m_select, 1, key);
    const int rc = sqlite3_step(m_select);
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        Log::Error("Prefs: could not read \"" + std::string(key) + "\": " + Describe(m_db, rc));
        return std::nullopt;
    }
    const int kind = sqlite3_column_int(m_select, 0);
    const int stored = sqlite3_column_type(m_select, 1);
    const bool matches = (kind == kString && stored == SQLITE_TEXT) || (kind == kInt && stored == SQLITE_INTEGER) ||
                         (kind == kFloat && (stored == SQLITE_FLOAT || stored == SQLITE_NULL));
    if (!matches) return LoadMismatched(key, kind, stored);
    switch (kind) {
        case kString: {
            const unsigned char* text = sqlite3_column_text(m_select, 1);
            const auto size = static_cast<std::size_t>(sqlite3_column_bytes(m_select, 1));
            return PrefValue(std::string(text ? reinterpret_cast<const char*>(text) : "", size));
        }
        case kInt: {
            const sqlite3_int64 value = sqlite3_column_int64(m_select, 1);
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
            return PrefValue(static_cast<int>(value));
        }
        case kFloat:
            // SQLite stores NaN as NULL, so NULL in a float row is how a NaN comes back.
            if (sqlite3_column_type(m_select, 1) == SQLITE_NULL)
                return PrefValue(std::numeric_limits<float>::quiet_NaN());
            return PrefValue(static_cast<float>(sqlite3_column_double(m_select, 1)));
        default: return std::nullopt;
    }
}

// This store writes every kind with the matching storage class, so a row whose kind column disagrees
// with its value was edited outside the game. Read as its kind says, a record's text would answer the
// default and be written over with defaults; the value is what was stored, so it is read as what it is,
// and the row is named once in the log.
std::optional<PrefValue> SqlitePrefs::LoadMismatched(std::string_view key, int kind, int stored) const {
    std::optional<PrefValue> value;
    std::string as;
    switch (stored) {
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const void* bytes = stored == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(m_select, 1))
                                                      : sqlite3_column_blob(m_select, 1);
            const auto size = static_cast<std::size_t>(sqlite3_column_bytes(m_select, 1));
            value = PrefValue(std::string(bytes ? static_cast<const char*>(bytes) : "", size));
            as = "text";
            break;
        }
        case SQLITE_INTEGER: {
            const sqlite3_int64 number = sqlite3_column_int64(m_select, 1);
            if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
                value = PrefValue(static_cast<int>(number));
                as = "an integer";
            }
            break;
        }
        case SQLITE_FLOAT:
            value = PrefValue(static_cast<float>(sqlite3_column_double(m_select, 1)));
            as = "a number";
            break;
        default: break;
    }
    if (m_reportedKinds.insert(std::string(key)).second) {
        Log::Warning("Prefs: \"" + std::string(key) + "\" in " + (m_path.empty() ? std::string("memory") : m_path) +
                     " is marked as kind " + std::to_string(kind) + " but its value is not of that kind; " +
                     (value ? "it is read as " + as : std::string("it reads as missing")));
    }
    return value;
}

bool SqlitePrefs::Contains(std::string_view key) const {
    StatementUse use(m_exists);
    BindText(m_exists, 1, key);
    const int rc = sqlite3_step(m_exists);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Log::Error("Prefs: could not look up \"" + std::string(key) + "\": " + Describe(m_db, rc));
    return false;
}

bool SqlitePrefs::Store(std::string_view key, const PrefValue& value) {
    StatementUse use(m_upsert);
    BindText(m_upsert, 1, key);
    sqlite3_bind_int(m_upsert, 2, static_cast<int>(value.index()));
    if (const auto* text = std::get_if<std::string>(&value)) {
        BindText(m_upsert, 3, *text);
    } else if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_int(m_upsert, 3, *number);
    } else {
        // A NaN binds as NULL; Load turns it back.
        sqlite3_bind_double(m_upsert, 3, static_cast<double>(std::get<float>(value)));
    }
    return RunWrite(m_upsert, "save", key);
}

bool SqlitePrefs::Erase(std::string_view key) {
    StatementUse use(m_delete);
    BindText(m_delete, 1, key);
    return RunWrite(m_delete, "delete", key);
}

bool SqlitePrefs::EraseAll() {
    StatementUse use(m_deleteAll);
    return RunWrite(m_deleteAll, "delete all keys", std::nullopt);
}

// Outside an explicit transaction each statement commits on its own: SQLITE_DONE means committed, and
// any failure has rolled the statement back, leaving the previous value in place.
bool SqlitePrefs::RunWrite(sqlite3_stmt* statement, std::string_view action, std::optional<std::string_view> key) {
    int rc = sqlite3_step(statement);
    if ((rc & 0xff) == SQLITE_FULL && m_persistent) {
        // The log may be what fills the disk: folding it into the file and cutting it back can free enough
        // room for this write (the statement was rolled back, so it is simply run again).
        sqlite3_reset(statement);
        sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        rc = sqlite3_step(statement);
    }
    if (rc == SQLITE_DONE) {
        if (m_failedWrites > 0) {
            Log::Info("Prefs: saving to " + m_path + " works again after " + std::to_string(m_failedWrites) +
                      " failed write" + (m_failedWrites == 1 ? "" : "s"));
            m_failedWrites = 0;
        }
        // A store that fell back to memory holds the value for this run, but nothing was saved.
        return m_persistent || !m_fallback;
    }
    // A full disk fails every save until room comes back; the first failure says so, the rest would only
    // repeat it.
    if (m_failedWrites++ == 0) {
        const std::string target = key ? " \"" + std::string(*key) + "\"" : std::string();
        Log::Error("Prefs: could not " + std::string(action) + target + " (" + Describe(m_db, rc) +
                   "); the previous value is kept, and further failures are not logged until a save succeeds");
    }
    return false;
}

}  // namespace Engine
