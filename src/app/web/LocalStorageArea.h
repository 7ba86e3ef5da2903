#pragma once
#include "engine/store/StorageArea.h"

namespace medley {

// The page's localStorage. A browser with storage switched off (some private modes) throws on
// every call; then nothing reads back and every write reports refused.
class LocalStorageArea : public StorageArea {
public:
    std::optional<std::string> Get(const std::string& key) const override;
    bool Set(const std::string& key, const std::string& value) override;
    void Remove(const std::string& key) override;
    std::vector<std::string> Keys() const override;
};

}  // namespace medley
