/*
 * Keeps stored level and coin numbers within their valid ranges, both when they are read and when
 * a caller clamps a new value.
 */
#include "game/core/SavedProgress.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace medley {

namespace {
int ReadClamped(KeyValueStore& store, const std::string& key, int fallback, int min, int max) {
    const int stored = store.GetInt(key, fallback);
    const int kept = std::clamp(stored, min, max);
    if (kept != stored) {
        Log::Debug("progress: " + key + " held " + std::to_string(stored) + ", outside " + std::to_string(min) +
                   ".." + std::to_string(max) + "; replaced by " + std::to_string(kept));
        // Writing the corrected value back means later reads find it in range: stored coins of -5
        // become 0 once.
        store.SetInt(key, kept);
    }
    return kept;
}
}  // namespace

// Taking a long long lets a caller pass a sum too big for int and have it capped instead of
// overflowing.
int SavedProgress::ClampLevel(long long level) { return static_cast<int>(std::clamp<long long>(level, 1, kMaxLevel)); }

int SavedProgress::ClampCoins(long long coins) { return static_cast<int>(std::clamp<long long>(coins, 0, INT_MAX)); }

int SavedProgress::ReadLevel(KeyValueStore& store, const std::string& key) {
    return ReadClamped(store, key, 1, 1, kMaxLevel);
}

int SavedProgress::ReadCoins(KeyValueStore& store, const std::string& key) {
    return ReadClamped(store, key, 0, 0, INT_MAX);
}

}  // namespace medley
