#pragma once

namespace medley {

class EnemyCharcter;
class GameObject;
class Scene;

// The racers of the scene. Each stands on its lane of the start area on the kinematic body and
// capsule the track's volumes see, with its racer component and a figure of primitives wearing
// the outfit.

// The player's racer "Player", with its loop sound and effects and the arrow that marks it.
// Returns the root.
GameObject& AddPlayer(Scene& scene);

// Computer racer `index` (0 or 1), "Opponent1" or "Opponent2", in its own colour with its number on
// the back and its swimming spray. The second racer is usually left inactive until a level calls
// for three.
EnemyCharcter& AddOpponent(Scene& scene, int index, bool active);

}  // namespace medley
