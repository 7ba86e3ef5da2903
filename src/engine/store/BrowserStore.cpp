/*
 * Keeps typed values in a browser storage area behind an in-memory cache. The constructor decodes
 * stored entries into the cache, and reads are then answered from the cache alone. A write or
 * delete changes the cache first, marks the key in unsaved_ and runs Flush, which brings storage
 * into line with the cache. Keys that could not be saved stay marked, so a later change tries them
 * again.
 */
#include "engine/store/BrowserStore.h"

#include <charconv>
#include <optional>

#include "engine/core/Log.h"
#include "engine/store/StorageArea.h"

namespace medley {

BrowserStore::BrowserStore(StorageArea& area) : area_(area) {
    const std::string prefix = kPrefix;
    std::string damaged;
    for (const std::string& stored : area_.Keys()) {
        // Entries moved aside begin "medley-damaged/", which does not match "medley/", so they are
        // not loaded as values.
        if (stored.rfind(prefix, 0) != 0) continue;
        const std::string key = stored.substr(prefix.size());
        const std::optional<std::string> text = area_.Get(stored);
        if (!text) continue;
        if (const std::optional<Value> value = Decode(*text)) {
            if (const int* i = std::get_if<int>(&*value)) cache_.SetInt(key, *i);
            else cache_.SetString(key, std::get<std::string>(*value));
            continue;
        }
        // Kept, never overwritten: each damaged text stays readable for whoever looks into it.
        int copy = 1;
        while (area_.Get(kDamagedPrefix + key + "/" + std::to_string(copy))) ++copy;
        area_.Set(kDamagedPrefix + key + "/" + std::to_string(copy), *text);
        area_.Remove(stored);
        damaged += (damaged.empty() ? "" : ", ") + key;
    }
    if (!damaged.empty())
        Log::Debug("store: browser storage held damaged values for " + damaged + "; moved them to " + kDamagedPrefix +
                   "KEY/N and they start from their defaults");
}

std::string BrowserStore::Encode(const Value& value) {
    if (const int* i = std::get_if<int>(&value)) return "i:" + std::to_string(*i);
    return "s:" + std::get<std::string>(value);
}

std::optional<KeyValueStore::Value> BrowserStore::Decode(const std::string& text) {
    // Only the first two characters are the tag: "s:i:5" gives the text "i:5", and "s:" alone an
    // empty text.
    if (text.rfind("s:", 0) == 0) return Value(text.substr(2));
    if (text.rfind("i:", 0) != 0 || text.size() == 2) return std::nullopt;
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data() + 2, end, value);
    // The number must fill the rest of the text and fit an int: "i:12x" stops at the x and
    // "i:2147483648" is out of range, so both count as damaged.
    if (error != std::errc() || at != end) return std::nullopt;
    return Value(value);
}

int BrowserStore::GetInt(const std::string& key, int defaultValue) const { return cache_.GetInt(key, defaultValue); }
std::string BrowserStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return cache_.GetString(key, defaultValue);
}
bool BrowserStore::HasKey(const std::string& key) const { return cache_.HasKey(key); }
std::vector<std::string> BrowserStore::Keys() const { return cache_.Keys(); }

void BrowserStore::SetInt(const std::string& key, int value) { Write(key, value); }
void BrowserStore::SetString(const std::string& key, const std::string& value) { Write(key, value); }

void BrowserStore::Write(const std::string& key, Value value) {
    if (const int* i = std::get_if<int>(&value)) cache_.SetInt(key, *i);
    else cache_.SetString(key, std::get<std::string>(value));
    unsaved_.insert(key);
    Flush();
    // The key is still marked if its own write was refused or Flush stopped at an earlier key.
    NotifyWrite(key, value, !unsaved_.contains(key));
}

void BrowserStore::DeleteKey(const std::string& key) {
    cache_.DeleteKey(key);
    unsaved_.insert(key);
    Flush();
}

void BrowserStore::DeleteAll() {
    // Runs before the cache is emptied, which would lose the names of the entries to remove.
    for (const std::string& key : cache_.Keys()) unsaved_.insert(key);
    cache_.DeleteAll();
    Flush();
}

void BrowserStore::Flush() {
    for (auto it = unsaved_.begin(); it != unsaved_.end();) {
        const std::string stored = kPrefix + *it;
        bool ok = true;
        // The cache decides at flush time: a key it no longer holds is removed from storage.
        if (const Value* v = cache_.Find(*it)) ok = area_.Set(stored, Encode(*v));
        else area_.Remove(stored);
        if (!ok) {
            // One line per store: a full storage must not turn every lap into a log line.
            if (!troubleLogged_) Log::Debug("store: the browser refused to save '" + *it + "'; playing on from memory");
            troubleLogged_ = true;
            return;
        }
        it = unsaved_.erase(it);
    }
}

}  // namespace medley
