#pragma once
#include <glm/glm.hpp>

#include "game/content/TrackLayout.h"

namespace medley {

class GameObject;
class Scene;

// The camera rig "CameraRig" with CameraFollow, placed at the menu view, and inside it at local
// zero the camera the player sees, "MainCamera" (tagged as the main camera, with the shake tween
// and CameraShake); beside them the race pose "CameraGameView", which widens for a level with three
// racers. On its first frame the rig takes
// the object named "Player" as its target and the scene's directional light, unless the scene
// builder has set them. Returns the rig.
GameObject& AddCamera(Scene& scene);

namespace CameraContent {
// Where the racers stand at the start, between the two main lanes, chest high.
constexpr glm::vec3 kStartFocus{0.0f, 0.8f, TrackLayout::kStartZ};
// The menu: a wide three-quarter shot from in front of the start line, looking back at the racers.
constexpr glm::vec3 kMenuPosition{2.4f, 2.8f, TrackLayout::kStartZ + 6.5f};
// The race: behind and above the player, looking down the track, centred between the two main
// lanes so both racers sit well inside the narrow portrait frame.
constexpr glm::vec3 kRaceOffset{(TrackLayout::kOpponentLaneX - TrackLayout::kPlayerLaneX) / 2.0f, 4.0f, -4.5f};
// With a third racer: centred on the middle lane and drawn back a little, so the outer lanes fit.
constexpr glm::vec3 kRaceOffsetThree{TrackLayout::kOpponentLaneX - TrackLayout::kPlayerLaneX, 4.4f, -5.0f};
constexpr glm::vec3 kRaceEuler{28.0f, 0.0f, 0.0f};
}  // namespace CameraContent

}  // namespace medley
