#pragma once

namespace medley {

class EnemyCharcter;
class Scene;

// Adds computer racer `index` (0 or 1) on its lane of the start area, "Opponent1" or "Opponent2":
// the kinematic body and capsule the track's volumes see, the racer component with its swimming
// spray, and a figure of primitives in the racer's colour wearing the outfit, its number on the
// back. The second racer is usually left inactive until a level calls for three.
EnemyCharcter& AddOpponent(Scene& scene, int index, bool active);

}  // namespace medley
