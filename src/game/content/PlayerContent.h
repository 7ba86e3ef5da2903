#pragma once

namespace medley {

class GameObject;
class Scene;

// Adds the player's racer "Player" on its lane of the start area: the kinematic body and capsule
// the track's volumes see, the racer component with its loop sound and effects, and a figure of
// primitives wearing the outfit, with the arrow that marks it. Returns the root.
GameObject& AddPlayer(Scene& scene);

}  // namespace medley
