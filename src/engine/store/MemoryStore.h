#pragma once
#include <map>

#include "engine/store/KeyValueStore.h"

namespace medley {

// Lives only as long as the process: tests, the simulator, and the cache under SqliteStore.
class MemoryStore : public KeyValueStore {
public:
    MemoryStore() = default;

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::vector<std::string> Keys() const override;

    // nullptr when absent. Valid until the key is written or deleted.
    const Value* Find(const std::string& key) const;

private:
    std::map<std::string, Value> values_;
};

}  // namespace medley
