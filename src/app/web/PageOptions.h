#pragma once
#include <cstdint>
#include <memory>
#include <optional>

namespace medley {

class KeyValueStore;
class StorageArea;

// What the page's address asks for: ?autoplay=1 lets the built-in player race, seed=S fixes the
// random seed, level=N plays level N for this visit. None of them saves anything a player did not
// earn: the visit's level is not stored (a win stores the next only above the saved level), and
// the built-in player's races are kept in memory. A bad value is reported in one console line and
// left out.
struct PageOptions {
    bool autoplay = false;
    std::optional<std::uint32_t> seed;
    std::optional<int> level;

    static PageOptions FromAddress();

    // The store the visit plays on: the browser's, or for the built-in player a copy of it that
    // forgets the visit's writes. Hands the level to the game for the visit.
    std::unique_ptr<KeyValueStore> Store(StorageArea& storage) const;
};

}  // namespace medley
