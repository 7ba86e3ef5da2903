#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace medley {

class KeyValueStore;
class StorageArea;

// What the page's address asks for: ?autoplay=1 lets the built-in player race, seed=S fixes the
// random seed, level=N plays level N for this visit, scale=P pins the world's render scale at P
// percent (50 to 100) instead of choosing it from frame times. None of them saves anything a player
// did not earn: the visit's level is not stored (a win stores the next only above the saved level),
// and the built-in player's races are kept in memory. A bad value is reported in one console line
// and left out.
//
// For pictures of one moment, as `medley shot` takes them: frames=N steps the game one frame of its
// rate per animation frame, however long that took, and holds it still at frame N (or at a reload
// of the level, before it) with the ads closing themselves; the built-in player then leaves the
// panels up. reaction=MS sets the built-in player's reaction (default 250), autoplay-ads=1 has it
// take the win panel's ad, and script=TEXT plays a `medley sim` script's lines (TEXT the file's
// text, its lines apart by newlines).
struct PageOptions {
    bool autoplay = false;
    std::optional<std::uint32_t> seed;
    std::optional<int> level;
    std::optional<float> renderScale;
    std::optional<long long> frames;
    double reactionSeconds = 0.25;
    bool autoplayAds = false;
    std::optional<std::string> script;

    static PageOptions FromAddress();

    // The store the visit plays on: the browser's, or for the built-in player a copy of it that
    // forgets the visit's writes. Hands the level to the game for the visit.
    std::unique_ptr<KeyValueStore> Store(StorageArea& storage) const;
};

}  // namespace medley
