#pragma once
#include <string>

namespace medley {

class KeyValueStore;

// The saved level and coin balance, kept in range whatever the store holds: an edited or damaged
// file, `medley store set` or a preset can put any int there.
class SavedProgress {
public:
    // The last level; a player who gets there plays it again and again.
    static constexpr int kMaxLevel = 999'999;

    static int ClampLevel(long long level);
    static int ClampCoins(long long coins);

    // The stored value within range (the default when absent). An out-of-range value is logged and
    // replaced in the store by the nearest one in range, so it is logged once.
    static int ReadLevel(KeyValueStore& store, const std::string& key);
    static int ReadCoins(KeyValueStore& store, const std::string& key);
};

}  // namespace medley
