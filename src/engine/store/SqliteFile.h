#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/KeyValueStore.h"

struct sqlite3;

namespace medley {

// One store file as SQLite sees it: the checks a file must pass before the game trusts it, and
// reading its rows. Nothing here is written to a file until it is known to be ours.
class SqliteFile {
public:
    using Rows = std::map<std::string, KeyValueStore::Value>;
    // Unusable: the file cannot be both read and written (damaged, foreign, of a format or a
    // permission that refuses writes); it is to be kept aside. Unavailable: the place cannot be
    // used just now (a folder, a lock, the disk); a later try may work.
    enum class Outcome { Ready, Unusable, Unavailable };
    enum class Access { ReadWrite, ReadOnly };

    // What a file gives: its rows, and the keys whose stored value could not be used as it was,
    // each with a line saying what was there and what the row now holds (a clamped number, or no
    // row: the game's default).
    struct Reading {
        Rows rows;
        std::map<std::string, std::string> repairs;
    };

    // The name handed to SQLite: always a file on disk, never a URI or an in-memory database.
    static std::string OpenName(const std::string& path);
    // Whether a failure says the file itself cannot serve, rather than the place or the moment.
    static bool IsUnusable(int rc);

    // Checks the open file and reads it. Read-write, it also sets the file up for durable commits,
    // creates the table in a file that has none and proves the file takes writes.
    static Outcome Read(sqlite3* db, Access access, Reading& reading, std::string& problem);
    // Writes the changes (a value, or none: the key is removed), after removing every row first
    // when deleteAll, in one transaction that is synced when it returns SQLITE_OK; else rolled
    // back, with problem set.
    static int Commit(sqlite3* db, bool deleteAll,
                      const std::vector<std::pair<std::string, const KeyValueStore::Value*>>& changes,
                      std::string& problem);
    // Whatever rows a file that failed its checks still yields, in the order they were written (an
    // index that lost its rows lets a key be written twice; the later row is the newer value).
    static Rows Salvage(const std::string& path);
    // Reads the store at path without changing anything on disk: no folder, companion or lock file
    // is made, nothing is moved aside or written. Why not, when the file is missing, cannot be read
    // or is not a Medley store.
    static std::optional<std::string> ReadOnly(const std::string& path, Reading& reading);

private:
    static Outcome CheckIntegrity(sqlite3* db, std::string& problem);
    static Outcome CheckTables(sqlite3* db, bool& hasTable, std::string& problem);
    static Outcome CheckColumns(sqlite3* db, std::string& problem);
    static Outcome ReadRows(sqlite3* db, Reading& reading, std::string& problem);
    static Outcome CheckWritable(sqlite3* db, bool hasTable, std::string& problem);
    static std::optional<std::string> ReadCopy(const std::string& path, Reading& reading);
};

}  // namespace medley
