#include "engine/store/SqliteStore.h"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace medley {

namespace fs = std::filesystem;

namespace {

// SQLite keeps these beside the database; a moved-aside file takes them along so it stays readable
// and a stale journal is never replayed into the fresh file.
constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

using Connection = std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)>;
using Outcome = SqliteFile::Outcome;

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

bool MakeFolder(const std::string& path, std::string& problem) {
    const fs::path parent = fs::path(path).parent_path();
    if (parent.empty()) return true;
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (!ec) return true;
    problem = "cannot create folder " + parent.string() + ": " + ec.message();
    return false;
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

SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) {
    // Repaired values and what a kept-aside file still gave go into the file at once.
    if (Attach() && HasUnsavedWrites()) Flush();
    if (!lockedOut_) return;
    // The player still sees their progress; it just is not this run's to write.
    SqliteFile::Reading reading;
    if (!SqliteFile::ReadOnly(path_, reading)) TakeIn(reading.rows);
}

SqliteStore::~SqliteStore() {
    if (HasUnsavedWrites()) Flush();  // a last chance for anything still unsaved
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
    const Value* old = cache_.Find(key);
    // Rewriting what the file already holds would cost a sync and change nothing.
    const bool onDisk = old != nullptr && *old == value && !unsaved_.contains(key) && db_ != nullptr;
    if (const int* number = std::get_if<int>(&value)) {
        cache_.SetInt(key, *number);
    } else {
        cache_.SetString(key, std::get<std::string>(value));
    }
    bool saved = onDisk;
    if (!onDisk) {
        unsaved_.insert(key);
        saved = Flush();
    }
    NotifyWrite(key, value, saved);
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
    if (HasUnsavedWrites()) Flush();
}

bool SqliteStore::Flush() {
    if (lockedOut_) return false;
    if (db_ == nullptr && !Attach()) return false;
    std::string problem;
    const int rc = WriteUnsaved(problem);
    if (rc == SQLITE_OK) return true;
    // Any failure may have left the connection unusable (read-only, I/O error); reopen next time.
    Detach();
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
    if (!TakeLock()) return false;
    std::string problem;
    Outcome outcome = Connect(problem);
    if (outcome == Outcome::Unusable) {
        const SqliteFile::Rows salvaged = SqliteFile::Salvage(path_);
        if (!MoveAside(problem, salvaged.size())) return false;
        TakeIn(salvaged);
        outcome = Connect(problem);
    }
    if (outcome == Outcome::Ready) return true;
    ReportTrouble("cannot open " + path_ + " (" + problem +
                  "); progress is kept in memory and saving will be retried");
    return false;
}

// Before the file is read: what a second process read could already be stale when it writes.
bool SqliteStore::TakeLock() {
    std::string problem;
    if (MakeFolder(path_, problem)) {
        if (lock_.HeldFor(path_)) return true;
        lock_.Release();
        const StoreLock::Taken taken = lock_.Take(path_, problem);
        if (taken == StoreLock::Taken::Yes) return true;
        if (taken == StoreLock::Taken::Busy) {
            lockedOut_ = true;
            ReportTrouble("cannot save to " + path_ + ": " + problem + "; this run's progress is kept in memory only");
            return false;
        }
    }
    ReportTrouble("cannot open " + path_ + " (" + problem + "); progress is kept in memory and saving will be retried");
    return false;
}

SqliteFile::Outcome SqliteStore::Connect(std::string& problem) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(SqliteFile::OpenName(path_).c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection db(raw, &sqlite3_close_v2);
    if (rc != SQLITE_OK) {
        problem = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return SqliteFile::IsUnusable(rc) ? Outcome::Unusable : Outcome::Unavailable;
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), StoreLock::kWaitMs);

    SqliteFile::Reading reading;
    const Outcome outcome = SqliteFile::Read(db.get(), SqliteFile::Access::ReadWrite, reading, problem);
    if (outcome != Outcome::Ready) return outcome;

    if (!unsavedDeleteAll_) TakeIn(reading.rows);
    // Each key's trouble is its own: said once, and mended in the file by the next write.
    for (const auto& [key, why] : reading.repairs) {
        Log::Debug("store: " + path_ + ": " + why);
        unsaved_.insert(key);
    }
    // What this process holds and the file does not (a file replaced or moved aside) goes in.
    for (const std::string& key : cache_.Keys()) {
        if (!reading.rows.contains(key)) unsaved_.insert(key);
    }
    db_ = db.release();
    return Outcome::Ready;
}

// The file's values for every key this process has not changed since it last saved.
void SqliteStore::TakeIn(const std::map<std::string, Value>& rows) {
    for (const auto& [key, value] : rows) {
        if (unsaved_.contains(key)) continue;
        if (const Value* mine = cache_.Find(key); mine != nullptr && *mine == value) continue;
        if (const int* number = std::get_if<int>(&value)) {
            cache_.SetInt(key, *number);
        } else {
            cache_.SetString(key, std::get<std::string>(value));
        }
    }
}

bool SqliteStore::MoveAside(const std::string& problem, std::size_t carried) {
    const std::string base = path_ + ".corrupt-" + UtcStamp();
    std::string target = base;
    for (int n = 2; Exists(target) || Exists(target + kCompanionSuffixes[0]); ++n) {
        target = base + "-" + std::to_string(n);
    }

    std::error_code ec;
    fs::rename(path_, target, ec);
    if (ec) {
        ReportTrouble(path_ + " cannot be used (" + problem + ") and cannot be moved aside (" + ec.message() +
                      "); left it untouched, progress is kept in memory only");
        return false;
    }
    for (const char* suffix : kCompanionSuffixes) {
        if (!Exists(path_ + suffix)) continue;
        fs::rename(path_ + suffix, target + suffix, ec);
        if (ec) {
            ReportTrouble(path_ + " cannot be used (" + problem + "); moved it to " + target + " but not its " +
                          suffix + " file (" + ec.message() + "), so progress is kept in memory only");
            return false;
        }
    }
    Log::Debug("store: " + path_ + " cannot be used (" + problem + "); moved it to " + target +
               (carried == 0 ? std::string(" and started from defaults")
                             : " and carried over the " + std::to_string(carried) + " values it still gave"));
    return true;
}

int SqliteStore::WriteUnsaved(std::string& problem) {
    std::vector<std::pair<std::string, const Value*>> changes;
    for (const std::string& key : unsaved_) changes.emplace_back(key, cache_.Find(key));
    const int rc = SqliteFile::Commit(db_, unsavedDeleteAll_, changes, problem);
    if (rc != SQLITE_OK) return rc;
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

std::optional<std::string> SqliteStore::ReadFile(const std::string& path, MemoryStore& into) {
    SqliteFile::Reading reading;
    if (auto problem = SqliteFile::ReadOnly(path, reading)) return problem;
    for (auto& [key, value] : reading.rows) {
        if (const int* number = std::get_if<int>(&value)) into.SetInt(key, *number);
        else into.SetString(key, std::get<std::string>(value));
    }
    return std::nullopt;
}

}  // namespace medley
