/*
 * Serves every read from an in-memory cache and carries changes to an SQLite file, remembering in
 * unsaved_ and unsavedDeleteAll_ what the file still lacks. A write changes the cache first, then
 * Flush opens the file if needed and commits the whole backlog in one transaction. On failure the
 * connection is dropped, the backlog stays, and a later Flush reopens the file through Attach and
 * Connect, which merge its rows with the cache. A file that ReadStore finds damaged or foreign is
 * renamed before a fresh one is made. ReadFile is a separate path that loads a file into a
 * caller's store through a read-only connection.
 */
#include "engine/store/SqliteStore.h"

#include <sqlite3.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/core/Log.h"

namespace medley {

namespace fs = std::filesystem;

namespace {

// Long enough to ride out another process's commit, short enough not to freeze a race.
constexpr int kBusyTimeoutMs = 2000;

// SQLite keeps these beside the database; a moved-aside file takes them along so it stays readable
// and a stale journal is never replayed into the fresh file.
constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;
using Connection = std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)>;
using Rows = std::map<std::string, KeyValueStore::Value>;

// On failure rc holds the error and the returned Statement is null, so callers test rc before
// stepping it.
Statement Prepare(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    return Statement(stmt, &sqlite3_finalize);
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and
// 779 & 0xff is 11, SQLITE_CORRUPT.
bool IsUnreadable(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The text must be fetched before its byte count, since fetching may convert the value. Using the
// count keeps any NUL characters inside the text.
std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

// Looks at the link itself rather than its target, so a dangling symlink still counts as a name in
// use.
bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

}  // namespace

std::string SqliteStore::DefaultPath() {
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    fs::path base;
    if (xdg != nullptr && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        // Without a usable HOME the path becomes relative to the working directory:
        // ./.local/share/medley/progress.db.
        base = fs::path(home != nullptr && home[0] != '\0' ? home : ".") / ".local" / "share";
    }
    return (base / "medley" / "progress.db").string();
}

// A failed open does not stop construction: the cache starts empty, and the next Flush tries to
// attach again.
SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) { Attach(); }

SqliteStore::~SqliteStore() {
    if (!unsaved_.empty() || unsavedDeleteAll_) Flush();  // a last chance for anything still unsaved
    Detach();
}

int SqliteStore::GetInt(const std::string& key, int defaultValue) const { return cache_.GetInt(key, defaultValue); }

std::string SqliteStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return cache_.GetString(key, defaultValue);
}

bool SqliteStore::HasKey(const std::string& key) const { return cache_.HasKey(key); }

std::vector<std::string> SqliteStore::Keys() const { return cache_.Keys(); }

void SqliteStore::SetInt(const std::string& key, int value) { Write(key, Value(value)); }

void SqliteStore::SetString(const std::string& key, const std::string& value) { Write(key, Value(value)); }

void SqliteStore::Write(const std::string& key, Value value) {
    // Must be looked up and compared before the cache is written, because the pointer refers to
    // the cached value that is about to be replaced.
    const Value* old = cache_.Find(key);
    // Rewriting what the file already holds would cost a sync and change nothing.
    const bool onDisk = old != nullptr && *old == value && !unsaved_.contains(key) && db_ != nullptr;
    if (const int* number = std::get_if<int>(&value)) {
        cache_.SetInt(key, *number);
    } else {
        cache_.SetString(key, std::get<std::string>(value));
    }
    if (!onDisk) {
        unsaved_.insert(key);
        Flush();
    }
    // Observers hear of every set, including one that changed nothing or could not be saved.
    NotifyWrite(key, value);
}

void SqliteStore::DeleteKey(const std::string& key) {
    if (!cache_.HasKey(key)) return;
    cache_.DeleteKey(key);
    unsaved_.insert(key);
    Flush();
}

void SqliteStore::DeleteAll() {
    cache_.DeleteAll();
    // Changes queued earlier no longer matter once the table is emptied. Keys set after this are
    // queued anew and written behind the table-wide delete in the same transaction.
    unsaved_.clear();
    unsavedDeleteAll_ = true;
    Flush();
}

void SqliteStore::Save() {
    if (!unsaved_.empty() || unsavedDeleteAll_) Flush();
}

bool SqliteStore::Flush() {
    // Attach may add keys to unsaved_ while it merges, so the write below must come after it.
    if (db_ == nullptr && !Attach()) return false;
    std::string problem;
    const int rc = WriteUnsaved(problem);
    if (rc == SQLITE_OK) return true;
    // Any failure may have left the connection unusable (read-only, I/O error); reopen next time.
    Detach();
    // SQLite gives this code when the open database file is no longer at its path. Attaching again
    // finds or creates a file there, and Connect queues every cached key it lacks or holds
    // differently, so the second WriteUnsaved covers them all.
    if (rc == SQLITE_READONLY_DBMOVED) {
        // Someone removed or replaced the file. Write everything we hold into a new one right away.
        if (Attach()) {
            if (WriteUnsaved(problem) == SQLITE_OK) {
                ReportTrouble(path_ + " was removed while in use; wrote all progress into a new file");
                return true;
            }
            Detach();
        } else {
            return false;  // Attach has said why.
        }
    }
    ReportTrouble("cannot save to " + path_ + " (" + problem +
                  "); progress is kept in memory and saving will be retried");
    return false;
}

bool SqliteStore::Attach() {
    std::string problem;
    Outcome outcome = Connect(problem);
    // Only one move is tried. If the second Connect also finds the file unreadable, that is
    // reported like any other failure to open.
    if (outcome == Outcome::Unreadable) {
        if (!MoveAside(problem)) return false;
        outcome = Connect(problem);
    }
    if (outcome == Outcome::Ready) return true;
    ReportTrouble("cannot open " + path_ + " (" + problem +
                  "); progress is kept in memory and saving will be retried");
    return false;
}

SqliteStore::Outcome SqliteStore::Connect(std::string& problem) {
    const fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) {
        std::error_code ec;
        fs::create_directories(parent, ec);
        if (ec) {
            problem = "cannot create folder " + parent.string() + ": " + ec.message();
            return Outcome::Unavailable;
        }
    }

    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Wrapped before rc is tested, because SQLite usually hands back a handle even when opening
    // fails, and that handle must be closed too.
    Connection db(raw, &sqlite3_close_v2);
    if (rc != SQLITE_OK) {
        problem = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return IsUnreadable(rc) ? Outcome::Unreadable : Outcome::Unavailable;
    }
    // Flush depends on this: without extended codes a moved file would report plain
    // SQLITE_READONLY and miss its special case.
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

    Rows rows;
    const Outcome outcome = ReadStore(db.get(), Access::ReadWrite, rows, problem);
    if (outcome != Outcome::Ready) return outcome;

    // Values this process holds win over the file; keys only the file has are taken in. At the
    // first open the cache is empty, so this simply loads the file.
    if (!unsavedDeleteAll_) {
        // With the cache at a=1, b=2 and the file at b=3, c=4, c is taken into the cache while b
        // is queued here and a by the loop below. A pending delete of everything skips this merge,
        // or the deleted rows would come back.
        for (auto& [key, value] : rows) {
            // The key may be one deleted in memory, absent from the cache but still in the file;
            // taking the row in would undo the delete.
            if (unsaved_.contains(key)) continue;
            const Value* mine = cache_.Find(key);
            if (mine == nullptr) {
                if (const int* number = std::get_if<int>(&value)) {
                    cache_.SetInt(key, *number);
                } else {
                    cache_.SetString(key, std::get<std::string>(value));
                }
            } else if (*mine != value) {
                unsaved_.insert(key);
            }
        }
    }
    // For a new or freshly replaced file rows is empty, so this queues the whole cache.
    for (const std::string& key : cache_.Keys()) {
        if (!rows.contains(key)) unsaved_.insert(key);
    }
    // Ownership passes to db_ only after everything succeeded; on the earlier returns the wrapper
    // closes the connection.
    db_ = db.release();
    return Outcome::Ready;
}

bool SqliteStore::MoveAside(const std::string& problem) {
    const std::string base = path_ + ".corrupt-" + UtcStamp();
    std::string target = base;
    // Tries the plain name, then "-2", "-3" and so on. The journal name is checked as well,
    // because a rename would replace a journal kept from an earlier move.
    for (int n = 2; Exists(target) || Exists(target + kCompanionSuffixes[0]); ++n) {
        target = base + "-" + std::to_string(n);
    }

    std::error_code ec;
    fs::rename(path_, target, ec);
    if (ec) {
        ReportTrouble(path_ + " cannot be read (" + problem + ") and cannot be moved aside (" + ec.message() +
                      "); left it untouched, progress is kept in memory only");
        return false;
    }
    for (const char* suffix : kCompanionSuffixes) {
        if (!Exists(path_ + suffix)) continue;
        fs::rename(path_ + suffix, target + suffix, ec);
        if (ec) {
            ReportTrouble(path_ + " cannot be read (" + problem + "); moved it to " + target + " but not its " +
                          suffix + " file (" + ec.message() + "), so progress is kept in memory only");
            return false;
        }
    }
    Log::Debug("store: " + path_ + " cannot be read (" + problem + "); moved it to " + target +
               " and started from defaults");
    return true;
}

// Writes the whole backlog or none of it. The flags and keys are cleared only after COMMIT
// succeeds, so a failure leaves them complete for the next try.
int SqliteStore::WriteUnsaved(std::string& problem) {
    // Takes the write lock at the start, so waiting for another process happens here, up to the
    // busy timeout, and not halfway through the changes.
    int rc = Exec(db_, "BEGIN IMMEDIATE");
    // Has to run before the upserts, or it would wipe the keys set since the delete.
    if (rc == SQLITE_OK && unsavedDeleteAll_) rc = Exec(db_, "DELETE FROM kv");
    if (rc == SQLITE_OK && !unsaved_.empty()) {
        Statement upsert = Prepare(db_,
                                   "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                                   "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                   rc);
        Statement erase(nullptr, &sqlite3_finalize);
        if (rc == SQLITE_OK) erase = Prepare(db_, "DELETE FROM kv WHERE key = ?1", rc);
        for (auto it = unsaved_.begin(); rc == SQLITE_OK && it != unsaved_.end(); ++it) {
            const std::string& key = *it;
            const Value* value = cache_.Find(key);
            // The cache decides the action: a queued key that is present is stored, one that is
            // absent is deleted.
            sqlite3_stmt* stmt = value != nullptr ? upsert.get() : erase.get();
            // A statement that has been stepped must be reset before it accepts new bindings; on
            // its first use this changes nothing.
            sqlite3_reset(stmt);
            sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            if (value != nullptr) {
                if (const int* number = std::get_if<int>(value)) {
                    sqlite3_bind_int(stmt, 2, *number);
                } else {
                    const std::string& text = std::get<std::string>(*value);
                    sqlite3_bind_text64(stmt, 2, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
                }
            }
            rc = sqlite3_step(stmt);
            // A finished statement returns SQLITE_DONE, which is turned into SQLITE_OK because the
            // loop condition and the commit below test for that.
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
    }
    if (rc == SQLITE_OK) rc = Exec(db_, "COMMIT");
    if (rc != SQLITE_OK) {
        // Copied before the ROLLBACK, since the next call on the connection may replace the
        // message.
        problem = sqlite3_errmsg(db_);
        // SQLite rolls back by itself on some errors, and BEGIN may have failed; autocommit is off
        // only while a transaction is still open.
        if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
        return rc;
    }
    unsaved_.clear();
    unsavedDeleteAll_ = false;
    return SQLITE_OK;
}

void SqliteStore::Detach() {
    sqlite3_close_v2(db_);
    // A null db_ is what makes the next Flush attach again.
    db_ = nullptr;
}

void SqliteStore::ReportTrouble(const std::string& what) {
    // One line per store: a full disk must not turn every lap into a log line.
    if (troubleLogged_) return;
    troubleLogged_ = true;
    Log::Debug("store: " + what);
}

// Reads the file into rows; read-write, it also creates our table in a file that has none.
// Nothing is written to a file until it is known to be ours.
SqliteStore::Outcome SqliteStore::ReadStore(sqlite3* db, Access access, Rows& rows, std::string& problem) {
    // Call this right after the failing call, as the message comes from the connection's latest
    // error.
    const auto failed = [&](int rc) {
        problem = sqlite3_errmsg(db);
        return IsUnreadable(rc) ? Outcome::Unreadable : Outcome::Unavailable;
    };

    int rc = SQLITE_OK;
    if (access == Access::ReadWrite) {
        rc = Exec(db, "PRAGMA synchronous = FULL");
        if (rc != SQLITE_OK) return failed(rc);
    }

    // Finds damage that reading our rows would not touch, before the file is trusted.
    {
        Statement check = Prepare(db, "PRAGMA quick_check", rc);
        if (rc != SQLITE_OK) return failed(rc);
        std::string verdict;
        while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
            verdict = ColumnText(check.get(), 0);
            // The break leaves rc at SQLITE_ROW, which is why the test below accepts that as well
            // as SQLITE_DONE. The first line after a heading is enough: it is either "ok" or the
            // first problem found.
            if (verdict.rfind("***", 0) != 0) break;  // skip the "*** in database main ***" heading
        }
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return failed(rc);
        if (verdict != "ok") {
            problem = "integrity check failed: " + verdict;
            return Outcome::Unreadable;
        }
    }

    bool hasTable = false;
    {
        // Any object besides kv marks the file as foreign. The index SQLite makes for the text
        // primary key also appears here, but its name starts with "sqlite_".
        Statement schema = Prepare(db, "SELECT type, name FROM sqlite_master", rc);
        if (rc != SQLITE_OK) return failed(rc);
        while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
            const std::string type = ColumnText(schema.get(), 0);
            const std::string name = ColumnText(schema.get(), 1);
            if (type == "table" && name == "kv") {
                hasTable = true;
            } else if (name.rfind("sqlite_", 0) != 0) {  // SQLite's own bookkeeping is fine
                problem = "it holds " + type + " '" + name + "', which is not Medley's";
                return Outcome::Unreadable;
            }
        }
        if (rc != SQLITE_DONE) return failed(rc);
    }

    if (hasTable) {
        Statement columns = Prepare(db, "PRAGMA table_info(kv)", rc);
        if (rc != SQLITE_OK) return failed(rc);
        std::string shape;
        while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
            // Columns 1, 2 and 5 of table_info are the name, the declared type and the place in
            // the primary key. The value column has no declared type, hence the two spaces in the
            // expected text.
            shape += ColumnText(columns.get(), 1) + " " + ColumnText(columns.get(), 2) + " " +
                     std::to_string(sqlite3_column_int(columns.get(), 5)) + ";";
        }
        if (rc != SQLITE_DONE) return failed(rc);
        if (shape != "key TEXT 1;value  0;") {
            problem = "its kv table has columns Medley never made";
            return Outcome::Unreadable;
        }
    }

    // The file is ours from here on. TRUNCATE syncs the emptied journal at commit, so with
    // synchronous=FULL a commit survives power loss; DELETE would also need the folder synced.
    if (access == Access::ReadWrite) {
        rc = Exec(db, "PRAGMA journal_mode = TRUNCATE");
        if (rc != SQLITE_OK) return failed(rc);
    }
    // A file with no table reads as an empty store, since read-only access may not create one.
    if (!hasTable && access == Access::ReadOnly) return Outcome::Ready;
    if (!hasTable) {
        rc = Exec(db, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value)");
        return rc == SQLITE_OK ? Outcome::Ready : failed(rc);
    }

    Statement select = Prepare(db, "SELECT key, value FROM kv", rc);
    if (rc != SQLITE_OK) return failed(rc);
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        // SQLite lets a TEXT PRIMARY KEY column hold NULLs and blobs, so the declared type does
        // not settle this.
        if (sqlite3_column_type(select.get(), 0) != SQLITE_TEXT) {
            problem = "a key in kv is not text";
            return Outcome::Unreadable;
        }
        std::string key = ColumnText(select.get(), 0);
        const int type = sqlite3_column_type(select.get(), 1);
        const sqlite3_int64 number = type == SQLITE_INTEGER ? sqlite3_column_int64(select.get(), 1) : 0;
        // 2147483647 is kept, but 2147483648 does not fit an int and makes the whole file
        // unreadable instead of being cut down.
        if (type == SQLITE_INTEGER && number >= INT_MIN && number <= INT_MAX) {
            rows.emplace(std::move(key), KeyValueStore::Value(static_cast<int>(number)));
        } else if (type == SQLITE_TEXT) {
            rows.emplace(std::move(key), KeyValueStore::Value(ColumnText(select.get(), 1)));
        } else {
            problem = "key '" + key + "' holds a value Medley never writes";
            return Outcome::Unreadable;
        }
    }
    return rc == SQLITE_DONE ? Outcome::Ready : failed(rc);
}

// The rows are gathered first and copied into the caller's store only when the whole read
// succeeded, so an error leaves that store as it was. Keys it already holds are overwritten if the
// file has them too.
std::optional<std::string> SqliteStore::ReadFile(const std::string& path, MemoryStore& into) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) return path + ": no such file";
    if (!fs::is_regular_file(status)) return path + ": not a file";

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    Connection db(raw, &sqlite3_close_v2);
    Rows rows;
    std::string problem;
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db.get(), 1);
        sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
        if (ReadStore(db.get(), Access::ReadOnly, rows, problem) == Outcome::Ready) problem.clear();
        else if (problem.empty()) problem = "cannot be read";
        // Fetched while the connection is still open. ReadStore returns only an outcome, and the
        // rollback case below needs the exact code.
        rc = sqlite3_extended_errcode(db.get());
    } else {
        problem = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    }
    db.reset();
    // A run stopped inside a commit leaves a journal that only a writer may roll back; a private
    // copy can, and shows what the game will find at its next open.
    if (!problem.empty() && rc == SQLITE_READONLY_ROLLBACK) {
        // Reading adds rows with emplace, which keeps an existing entry, so anything left from the
        // first try would win over the copy.
        rows.clear();
        if (auto copyProblem = ReadCopy(path, rows)) problem = *copyProblem;
        else problem.clear();
    }
    if (!problem.empty()) return path + ": " + problem;
    for (auto& [key, value] : rows) {
        if (const int* number = std::get_if<int>(&value)) into.SetInt(key, *number);
        else into.SetString(key, std::get<std::string>(value));
    }
    return std::nullopt;
}

std::optional<std::string> SqliteStore::ReadCopy(const std::string& path, Rows& rows) {
    std::error_code ec;
    // mkdtemp replaces the six X characters inside this string, so afterwards folder names the
    // directory it created.
    std::string folder = (fs::temp_directory_path(ec) / "medley-read-XXXXXX").string();
    if (ec || mkdtemp(folder.data()) == nullptr) return "has an unfinished write, and no private copy could be made";
    const std::string copy = (fs::path(folder) / "progress.db").string();
    std::optional<std::string> problem;
    fs::copy_file(path, copy, ec);
    // SQLite finds a journal by the database's name plus "-journal", so the copy's journal has to
    // follow the copy's name.
    if (!ec) fs::copy_file(path + "-journal", copy + "-journal", ec);
    if (ec) {
        problem = "has an unfinished write, and copying it failed: " + ec.message();
    } else {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(copy.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        Connection db(raw, &sqlite3_close_v2);
        std::string why;
        if (rc != SQLITE_OK) problem = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        else if (ReadStore(db.get(), Access::ReadOnly, rows, why) != Outcome::Ready) problem = why;
    }
    // The connection is closed by the end of the block above, before its files are removed. The
    // result of the removal does not affect what is returned.
    fs::remove_all(folder, ec);
    return problem;
}

}  // namespace medley
