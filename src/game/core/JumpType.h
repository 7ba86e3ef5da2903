#pragma once

namespace medley {

// Stored in scene data as ints.
enum class JumpType : int { air = 0, obstacle = 1, gymnastics = 2 };

}  // namespace medley
