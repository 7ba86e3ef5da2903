#pragma once

namespace medley {

// The keys the game keeps in the player's store, each named here and nowhere else. The shop's
// upgrade levels are kept under each button's own `saveId` setting.
struct SaveKeys {
    static constexpr const char* kLevel = "LevelSaveID";
    static constexpr const char* kCoins = "CoinSaveID";
    // The settings' switches, 1 = off.
    static constexpr const char* kSoundOff = "volumeSId";
    static constexpr const char* kMusicOff = "musicSId";
    static constexpr const char* kVibrationOff = "vibrateSId";
    // Raised for each coin-reward ad.
    static constexpr const char* kRounds = "rounds";
};

}  // namespace medley
