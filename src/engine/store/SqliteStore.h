#pragma once
#include <map>
#include <optional>
#include <set>

#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"

struct sqlite3;

namespace medley {

// Progress on disk. Each write is committed and synced before it returns, so a crash or a killed
// process loses nothing already written. Reads come from a cache filled at open.
// When the file cannot be written the game keeps playing from memory, and every later write (and
// Save) tries again to persist everything still missing from the file.
class SqliteStore : public KeyValueStore {
public:
    // $XDG_DATA_HOME/medley/progress.db, else ~/.local/share/medley/progress.db.
    static std::string DefaultPath();

    // Bad files never fail the game: an unreadable one is moved aside and a fresh one started, an unusable
    // location leaves the store in memory. Either is logged once.
    explicit SqliteStore(std::string path = DefaultPath());
    ~SqliteStore() override;

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::vector<std::string> Keys() const override;
    void Save() override;
    bool HasUnsavedWrites() const override { return !unsaved_.empty() || unsavedDeleteAll_; }

    const std::string& Path() const { return path_; }

    // Reads the store at path into `into` without changing anything on disk: no folder or file is
    // made, nothing is moved aside or written. Returns why not when the file is missing, cannot be
    // read or is not a Medley store.
    static std::optional<std::string> ReadFile(const std::string& path, MemoryStore& into);

private:
    enum class Outcome { Ready, Unreadable, Unavailable };
    enum class Access { ReadWrite, ReadOnly };

    void Write(const std::string& key, Value value);
    bool Flush();
    bool Attach();
    Outcome Connect(std::string& problem);
    static Outcome ReadStore(sqlite3* db, Access access, std::map<std::string, Value>& rows, std::string& problem);
    static std::optional<std::string> ReadCopy(const std::string& path, std::map<std::string, Value>& rows);
    bool MoveAside(const std::string& problem);
    int WriteUnsaved(std::string& problem);
    void Detach();
    void ReportTrouble(const std::string& what);

    std::string path_;
    sqlite3* db_ = nullptr;
    MemoryStore cache_;
    // Keys whose cached state (value or absence) has not reached the file yet.
    std::set<std::string> unsaved_;
    bool unsavedDeleteAll_ = false;
    bool troubleLogged_ = false;
};

}  // namespace medley
