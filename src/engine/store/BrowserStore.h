#pragma once
#include <optional>
#include <set>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"

namespace medley {

class StorageArea;

// Progress in the browser's storage: each value under "medley/KEY" as "i:NUMBER" or "s:TEXT",
// written through before the call returns. Reads come from a cache filled at construction.
// A damaged value (not one of those forms) is moved aside to "medley-damaged/KEY/N", reported in
// one log line, and the key starts from its default; every other value is kept. When the browser
// refuses a write the game plays on from memory, and each later write tries the missing ones again.
class BrowserStore : public KeyValueStore {
public:
    static constexpr const char* kPrefix = "medley/";
    static constexpr const char* kDamagedPrefix = "medley-damaged/";

    // area must outlive the store.
    explicit BrowserStore(StorageArea& area);

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::vector<std::string> Keys() const override;
    bool HasUnsavedWrites() const override { return !unsaved_.empty(); }

    // The stored form of a value, and back; none for a damaged text.
    static std::string Encode(const Value& value);
    static std::optional<Value> Decode(const std::string& text);

private:
    void Write(const std::string& key, Value value);
    void Flush();

    StorageArea& area_;
    MemoryStore cache_;
    // Keys whose cached state (value or absence) has not reached the browser yet.
    std::set<std::string> unsaved_;
    bool troubleLogged_ = false;
};

}  // namespace medley
