#pragma once

namespace medley {

// What a shop button upgrades. Stored in scene data as ints, so the numbers never change.
enum class ShopUpgradeItems : int {
    runSpeed = 0,
    swimSpeed = 1,
    jumpSpeed = 2,
    maxMultiplier = 3,
    skate = 4,
    gymnastics = 5,
    jumpinAirSpeed = 6,
};

}  // namespace medley
