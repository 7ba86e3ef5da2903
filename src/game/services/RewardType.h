#pragma once

namespace medley {

// What a completed rewarded ad pays for. Stored in scene data as ints, so the numbers never change.
enum class RewardType : int {
    addCoins = 0,
    doubleCoins = 1,
};

}  // namespace medley
