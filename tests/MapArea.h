/*
 * Gives tests a key-value storage area backed by a map. Its members are public, so a test can fill
 * or inspect items directly and set refuses to make writes fail.
 */
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/StorageArea.h"

namespace medley {

// A page's localStorage, in memory: what the browser keeps across reloads.
class MapArea : public StorageArea {
public:
    std::optional<std::string> Get(const std::string& key) const override {
        const auto it = items.find(key);
        return it == items.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool Set(const std::string& key, const std::string& value) override {
        // A refused write leaves the old value in place, and reading and removing go on working.
        if (refuses) return false;
        items[key] = value;
        return true;
    }
    void Remove(const std::string& key) override { items.erase(key); }
    // The keys come out sorted, as std::map keeps them.
    std::vector<std::string> Keys() const override {
        std::vector<std::string> keys;
        for (const auto& [key, value] : items) keys.push_back(key);
        return keys;
    }

    std::map<std::string, std::string> items;
    bool refuses = false;  // full, or storage switched off
};

}  // namespace medley
