/*
 * Hands out saved numbers in a usable form whatever the store holds. Each Read function looks for
 * a text first and writes a replacement back, which is why it needs a store it can change; the
 * level and coin readers then check the range as well. SavedLevel makes the same corrections in
 * its result only and leaves the store as it is.
 */
#include "game/core/SavedProgress.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Quote.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/SaveKeys.h"

namespace medley {

namespace {
// A store hands back the default for a key that holds a text: two defaults tell it apart.
bool HoldsText(const KeyValueStore& store, const std::string& key) {
    // A missing key also hands back both defaults, 0 and 1, so HasKey has to rule it out. A stored
    // 7 gives 7 twice and counts as a number.
    return store.HasKey(key) && store.GetInt(key, 0) != store.GetInt(key, 1);
}

// False, with the text logged and replaced by the fallback, when the key holds a text.
bool HoldsNumberOrNothing(KeyValueStore& store, const std::string& key, int fallback) {
    if (!HoldsText(store, key)) return true;
    Log::Debug("progress: " + key + " held the text " + Quote::Of(store.GetString(key)) + ", not a number; replaced by " +
               std::to_string(fallback));
    store.SetInt(key, fallback);
    return false;
}

// The fallback must itself lie within min..max, because it is returned unclamped for a text. A
// missing key reads as the fallback, so nothing is written for it.
int ReadClamped(KeyValueStore& store, const std::string& key, int fallback, int min, int max) {
    if (!HoldsNumberOrNothing(store, key, fallback)) return fallback;
    const int stored = store.GetInt(key, fallback);
    const int kept = std::clamp(stored, min, max);
    if (kept != stored) {
        Log::Debug("progress: " + key + " held " + std::to_string(stored) + ", outside " + std::to_string(min) +
                   ".." + std::to_string(max) + "; replaced by " + std::to_string(kept));
        store.SetInt(key, kept);
    }
    return kept;
}
}  // namespace

int SavedProgress::ClampLevel(long long level) { return static_cast<int>(std::clamp<long long>(level, 1, kMaxLevel)); }

// The wide parameter takes sums that no longer fit an int: INT_MAX coins plus 10 come out as
// INT_MAX, because the clamp runs before the narrowing.
int SavedProgress::ClampCoins(long long coins) { return static_cast<int>(std::clamp<long long>(coins, 0, INT_MAX)); }

int SavedProgress::ReadLevel(KeyValueStore& store, const std::string& key) {
    return ReadClamped(store, key, 1, 1, kMaxLevel);
}

int SavedProgress::ReadCoins(KeyValueStore& store, const std::string& key) {
    return ReadClamped(store, key, 0, 0, INT_MAX);
}

int SavedProgress::ReadNumber(KeyValueStore& store, const std::string& key, int fallback) {
    return HoldsNumberOrNothing(store, key, fallback) ? store.GetInt(key, fallback) : fallback;
}

void SavedProgress::ChooseLevel(KeyValueStore& store, int level) { store.SetInt(SaveKeys::kLevel, ClampLevel(level)); }

int SavedProgress::SavedLevel(const KeyValueStore& store) {
    return HoldsText(store, SaveKeys::kLevel) ? 1 : ClampLevel(store.GetInt(SaveKeys::kLevel, 1));
}

}  // namespace medley
