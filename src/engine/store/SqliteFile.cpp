#include "engine/store/SqliteFile.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>

namespace medley {

namespace fs = std::filesystem;

namespace {

// Long enough to ride out another program's commit, short enough not to freeze a race.
constexpr int kBusyTimeoutMs = 2000;

// Beside the file, SQLite's unfinished work: a copy read in private takes whichever are there.
constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal"};

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;
using Connection = std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)>;
using Outcome = SqliteFile::Outcome;

Statement Prepare(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    return Statement(stmt, &sqlite3_finalize);
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

Outcome Failed(sqlite3* db, int rc, std::string& problem) {
    problem = sqlite3_errmsg(db);
    return SqliteFile::IsUnusable(rc) ? Outcome::Unusable : Outcome::Unavailable;
}

Connection Open(const std::string& path, int flags, int& rc) {
    sqlite3* raw = nullptr;
    rc = sqlite3_open_v2(SqliteFile::OpenName(path).c_str(), &raw, flags, nullptr);
    Connection db(raw, &sqlite3_close_v2);
    if (raw != nullptr) {
        sqlite3_extended_result_codes(raw, 1);
        sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    }
    return db;
}

std::string OpenProblem(sqlite3* db, int rc) { return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc); }

// A file in write-ahead mode is read by making companions beside it; a private copy is read instead.
bool InWalMode(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char header[20] = {};
    in.read(header, sizeof header);
    return in && (header[18] == 2 || header[19] == 2);
}

// One row as the game may use it, or a repair: a number past the int range is clamped, and a
// value Medley never writes (a fraction, bytes, nothing) leaves the key to its default.
void TakeRow(sqlite3_stmt* select, SqliteFile::Reading& reading) {
    std::string key = ColumnText(select, 0);
    const int type = sqlite3_column_type(select, 1);
    reading.repairs.erase(key);  // a later row of the same key replaces the earlier one
    if (type == SQLITE_TEXT) {
        reading.rows.insert_or_assign(std::move(key), KeyValueStore::Value(ColumnText(select, 1)));
        return;
    }
    const std::string shown = type == SQLITE_BLOB ? "bytes" : type == SQLITE_NULL ? "nothing" : ColumnText(select, 1);
    if (type == SQLITE_INTEGER) {
        const sqlite3_int64 number = sqlite3_column_int64(select, 1);
        const int kept = number < INT_MIN ? INT_MIN : number > INT_MAX ? INT_MAX : static_cast<int>(number);
        if (kept != number) {
            reading.repairs[key] = "key '" + key + "' held " + shown + ", past the whole numbers a store keeps; read as " +
                                   std::to_string(kept);
        }
        reading.rows.insert_or_assign(std::move(key), KeyValueStore::Value(kept));
        return;
    }
    reading.repairs[key] = "key '" + key + "' held " + shown + ", not a whole number or a text; removed, so it starts "
                           "from its default";
    reading.rows.erase(key);
}

}  // namespace

std::string SqliteFile::OpenName(const std::string& path) {
    // A name that starts with "/" is never taken for a URI or ":memory:".
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    return ec ? "./" + path : absolute.string();
}

bool SqliteFile::IsUnusable(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_TOOBIG:    // a record whose stated size SQLite refuses to read
        case SQLITE_READONLY:  // the file's own permission or header refuses writes
        case SQLITE_ERROR:     // our statements are fixed, so the file is of a kind SQLite cannot use
            return true;
        default:
            return false;
    }
}

SqliteFile::Outcome SqliteFile::Read(sqlite3* db, Access access, Reading& reading, std::string& problem) {
    int rc = SQLITE_OK;
    if (access == Access::ReadWrite && (rc = Exec(db, "PRAGMA synchronous = FULL")) != SQLITE_OK)
        return Failed(db, rc, problem);
    bool hasTable = false;
    Outcome outcome = CheckIntegrity(db, problem);
    if (outcome == Outcome::Ready) outcome = CheckTables(db, hasTable, problem);
    if (outcome == Outcome::Ready && hasTable) outcome = CheckColumns(db, problem);
    if (outcome == Outcome::Ready && hasTable) outcome = ReadRows(db, reading, problem);
    if (outcome == Outcome::Ready && access == Access::ReadWrite) outcome = CheckWritable(db, hasTable, problem);
    return outcome;
}

// Finds damage that reading our rows would not touch (a free page, an index that no longer finds
// its rows), before the file is trusted. The file is a few pages, so the full check is cheap.
SqliteFile::Outcome SqliteFile::CheckIntegrity(sqlite3* db, std::string& problem) {
    int rc = SQLITE_OK;
    Statement check = Prepare(db, "PRAGMA integrity_check(1)", rc);
    if (rc != SQLITE_OK) return Failed(db, rc, problem);
    std::string verdict;
    while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
        verdict = ColumnText(check.get(), 0);
        if (verdict.rfind("***", 0) != 0) break;  // skip the "*** in database main ***" heading
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Failed(db, rc, problem);
    if (verdict == "ok") return Outcome::Ready;
    problem = "integrity check failed: " + verdict;
    return Outcome::Unusable;
}

// Only our table, besides SQLite's own bookkeeping.
SqliteFile::Outcome SqliteFile::CheckTables(sqlite3* db, bool& hasTable, std::string& problem) {
    int rc = SQLITE_OK;
    Statement schema = Prepare(db, "SELECT type, name FROM sqlite_master", rc);
    if (rc != SQLITE_OK) return Failed(db, rc, problem);
    while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
        const std::string type = ColumnText(schema.get(), 0);
        const std::string name = ColumnText(schema.get(), 1);
        if (type == "table" && name == "kv") {
            hasTable = true;
        } else if (name.rfind("sqlite_", 0) != 0) {
            problem = "it holds " + type + " '" + name + "', which is not Medley's";
            return Outcome::Unusable;
        }
    }
    return rc == SQLITE_DONE ? Outcome::Ready : Failed(db, rc, problem);
}

SqliteFile::Outcome SqliteFile::CheckColumns(sqlite3* db, std::string& problem) {
    int rc = SQLITE_OK;
    Statement columns = Prepare(db, "PRAGMA table_info(kv)", rc);
    if (rc != SQLITE_OK) return Failed(db, rc, problem);
    std::string shape;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
        shape += ColumnText(columns.get(), 1) + " " + ColumnText(columns.get(), 2) + " " +
                 std::to_string(sqlite3_column_int(columns.get(), 5)) + ";";
    }
    if (rc != SQLITE_DONE) return Failed(db, rc, problem);
    if (shape == "key TEXT 1;value  0;") return Outcome::Ready;
    problem = "its kv table has columns Medley never made";
    return Outcome::Unusable;
}

SqliteFile::Outcome SqliteFile::ReadRows(sqlite3* db, Reading& reading, std::string& problem) {
    int rc = SQLITE_OK;
    Statement select = Prepare(db, "SELECT key, value FROM kv ORDER BY rowid", rc);
    if (rc != SQLITE_OK) return Failed(db, rc, problem);
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(select.get(), 0) != SQLITE_TEXT) {
            problem = "a key in kv is not text";
            return Outcome::Unusable;
        }
        TakeRow(select.get(), reading);
    }
    return rc == SQLITE_DONE ? Outcome::Ready : Failed(db, rc, problem);
}

// The file is ours from here on. TRUNCATE syncs the emptied journal at commit, so with
// synchronous=FULL a commit survives power loss; DELETE would also need the folder synced. An
// empty write transaction finds a file that reads but refuses writes (its permission, a header
// of a newer format) before the game counts on saving to it.
SqliteFile::Outcome SqliteFile::CheckWritable(sqlite3* db, bool hasTable, std::string& problem) {
    if (sqlite3_db_readonly(db, "main") == 1) {
        problem = "attempt to write a readonly database";
        return Outcome::Unusable;
    }
    int rc = Exec(db, "PRAGMA journal_mode = TRUNCATE");
    if (rc == SQLITE_OK) rc = Exec(db, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK && !hasTable) rc = Exec(db, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value)");
    if (rc == SQLITE_OK) rc = Exec(db, "COMMIT");
    if (rc == SQLITE_OK) return Outcome::Ready;
    const Outcome outcome = Failed(db, rc, problem);
    if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
    return outcome;
}

int SqliteFile::Commit(sqlite3* db, bool deleteAll,
                       const std::vector<std::pair<std::string, const KeyValueStore::Value*>>& changes,
                       std::string& problem) {
    int rc = Exec(db, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK && deleteAll) rc = Exec(db, "DELETE FROM kv");
    if (rc == SQLITE_OK && !changes.empty()) {
        Statement upsert = Prepare(db,
                                   "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                                   "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                   rc);
        Statement erase(nullptr, &sqlite3_finalize);
        if (rc == SQLITE_OK) erase = Prepare(db, "DELETE FROM kv WHERE key = ?1", rc);
        for (auto it = changes.begin(); rc == SQLITE_OK && it != changes.end(); ++it) {
            const auto& [key, value] = *it;
            sqlite3_stmt* stmt = value != nullptr ? upsert.get() : erase.get();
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
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
    }
    if (rc == SQLITE_OK) rc = Exec(db, "COMMIT");
    if (rc != SQLITE_OK) {
        problem = sqlite3_errmsg(db);
        if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
    }
    return rc;
}

SqliteFile::Rows SqliteFile::Salvage(const std::string& path) {
    int rc = SQLITE_OK;
    Connection db = Open(path, SQLITE_OPEN_READONLY, rc);
    Reading reading;
    if (rc != SQLITE_OK) return {};
    Statement select = Prepare(db.get(), "SELECT key, value FROM kv ORDER BY rowid", rc);
    if (rc != SQLITE_OK) return {};
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        if (sqlite3_column_type(select.get(), 0) == SQLITE_TEXT) TakeRow(select.get(), reading);
    }
    return std::move(reading.rows);
}

std::optional<std::string> SqliteFile::ReadOnly(const std::string& path, Reading& reading) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) return path + ": no such file";
    if (!fs::is_regular_file(status)) return path + ": not a file";

    std::string problem;
    int rc = SQLITE_OK;
    bool throughCopy = InWalMode(path);
    if (!throughCopy) {
        Connection db = Open(path, SQLITE_OPEN_READONLY, rc);
        if (rc != SQLITE_OK) {
            problem = OpenProblem(db.get(), rc);
        } else if (Read(db.get(), Access::ReadOnly, reading, problem) != Outcome::Ready) {
            if (problem.empty()) problem = "cannot be read";
            // A run stopped inside a commit leaves a journal that only a writer may roll back;
            // a private copy can, and shows what the game will find at its next open.
            throughCopy = sqlite3_extended_errcode(db.get()) == SQLITE_READONLY_ROLLBACK;
        }
    }
    if (throughCopy) {
        reading = {};
        if (auto copyProblem = ReadCopy(path, reading)) problem = *copyProblem;
        else problem.clear();
    }
    if (!problem.empty()) return path + ": " + problem;
    return std::nullopt;
}

std::optional<std::string> SqliteFile::ReadCopy(const std::string& path, Reading& reading) {
    std::error_code ec;
    std::string folder = (fs::temp_directory_path(ec) / "medley-read-XXXXXX").string();
    if (ec || mkdtemp(folder.data()) == nullptr) return "has unfinished work, and no private copy could be made";
    const std::string copy = (fs::path(folder) / "progress.db").string();
    std::optional<std::string> problem;
    fs::copy_file(path, copy, ec);
    for (const char* suffix : kCompanionSuffixes) {
        if (!ec && fs::exists(path + suffix)) fs::copy_file(path + suffix, copy + suffix, ec);
    }
    if (ec) {
        problem = "has unfinished work, and copying it failed: " + ec.message();
    } else {
        int rc = SQLITE_OK;
        Connection db = Open(copy, SQLITE_OPEN_READWRITE, rc);
        std::string why;
        if (rc != SQLITE_OK) problem = OpenProblem(db.get(), rc);
        else if (Read(db.get(), Access::ReadOnly, reading, why) != Outcome::Ready) problem = why;
    }
    fs::remove_all(folder, ec);
    return problem;
}

}  // namespace medley
