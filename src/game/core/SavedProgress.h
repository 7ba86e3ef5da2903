#pragma once
#include <string>

namespace medley {

class KeyValueStore;

// The saved level and coin balance, kept in range whatever the store holds: an edited or damaged
// file, `medley store set` or a preset can put any int, or a text, there.
class SavedProgress {
public:
    // The last level; a player who gets there plays it again and again.
    static constexpr int kMaxLevel = 999'999;

    static int ClampLevel(long long level);
    static int ClampCoins(long long coins);

    // The stored value within range (the default when absent). An out-of-range value, or a text
    // where a number belongs, is logged and replaced in the store by the nearest one in range (the
    // default for a text), so it is logged once.
    static int ReadLevel(KeyValueStore& store, const std::string& key);
    static int ReadCoins(KeyValueStore& store, const std::string& key);

    // Any other number the game keeps (a shop upgrade, a settings switch): the stored value, the
    // fallback when absent, and a text found there logged once and replaced by the fallback.
    static int ReadNumber(KeyValueStore& store, const std::string& key, int fallback);

    // For the front-ends, which choose the level to play before the scene loads and show the
    // saved one, without naming its key.
    static void ChooseLevel(KeyValueStore& store, int level);
    static int SavedLevel(const KeyValueStore& store);
};

}  // namespace medley
