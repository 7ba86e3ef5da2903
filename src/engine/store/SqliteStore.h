#pragma once
#include <map>
#include <optional>
#include <set>

#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteFile.h"
#include "engine/store/StoreLock.h"

struct sqlite3;

namespace medley {

// Progress on disk. Each write is committed and synced before it returns, so a crash or a killed
// process loses nothing already written. Reads come from a cache filled at open.
// When the file cannot be written the game keeps playing from memory, and every later write (and
// Save) tries again to persist everything still missing from the file.
// One process writes a store at a time: a second one waits briefly for the first to finish, then
// reads the file but never writes it (it says so once), since its values would overwrite the
// first one's newer progress.
class SqliteStore : public KeyValueStore {
public:
    // $XDG_DATA_HOME/medley/progress.db, else ~/.local/share/medley/progress.db.
    static std::string DefaultPath();

    // Bad files never fail the game: one that cannot be both read and written is moved aside and a
    // fresh one started with whatever could still be read from it; an unusable location leaves the
    // store in memory. Either is logged once. A stored value the store cannot hold as it is (a
    // fraction, bytes, a number past the int range) is that key's problem alone: logged once,
    // clamped or removed in the file, every other key kept.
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
    void Write(const std::string& key, Value value);
    bool Flush();
    bool Attach();
    bool TakeLock();
    SqliteFile::Outcome Connect(std::string& problem);
    void TakeIn(const std::map<std::string, Value>& rows);
    bool MoveAside(const std::string& problem, std::size_t carried);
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
    StoreLock lock_;
    // Another process had the store: this one never writes it.
    bool lockedOut_ = false;
};

}  // namespace medley
