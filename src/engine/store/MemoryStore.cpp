/*
 * Holds typed values in an ordered map, with all typed reads going through Find and each set
 * reporting to the observer after the map has changed.
 */
#include "engine/store/MemoryStore.h"

namespace medley {

// A missing key and a key holding a string both end as a null number, so both give the default.
int MemoryStore::GetInt(const std::string& key, int defaultValue) const {
    const Value* value = Find(key);
    const int* number = value ? std::get_if<int>(value) : nullptr;
    return number ? *number : defaultValue;
}

void MemoryStore::SetInt(const std::string& key, int value) {
    // Replaces the whole variant, so a key that held a string becomes an int.
    values_.insert_or_assign(key, Value(value));
    NotifyWrite(key, Value(value));
}

std::string MemoryStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const Value* value = Find(key);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : defaultValue;
}

void MemoryStore::SetString(const std::string& key, const std::string& value) {
    values_.insert_or_assign(key, Value(value));
    NotifyWrite(key, Value(value));
}

bool MemoryStore::HasKey(const std::string& key) const { return values_.contains(key); }

void MemoryStore::DeleteKey(const std::string& key) { values_.erase(key); }

void MemoryStore::DeleteAll() { values_.clear(); }

std::vector<std::string> MemoryStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    // The map iterates in key order, which gives the sorted result the interface promises.
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
}

const KeyValueStore::Value* MemoryStore::Find(const std::string& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

}  // namespace medley
