#pragma once
#include <glm/glm.hpp>

namespace medley {

// Track measures shared by the area templates and the racers. The track runs along +z; lanes lie
// side by side along x: the player's, the first opponent's, and the third lane on the far side.
namespace TrackLayout {
constexpr float kLaneWidth = 1.3f;
constexpr float kPlayerLaneX = 0.65f;
constexpr float kOpponentLaneX = -0.65f;
constexpr float kThirdLaneX = -1.95f;
// Every area is this long, so that a level-1 race lasts about 20 s and a level-46 one a minute.
constexpr float kAreaLength = 11.0f;
constexpr float kStartLength = 6.0f;
constexpr float kFinishLength = 16.0f;
// Where racers stand on the start area, clear of every area volume.
constexpr float kStartZ = 1.5f;
// Volumes cover the two main lanes and the third one, from the ground up.
constexpr float kVolumeMinX = kThirdLaneX - kLaneWidth / 2;
constexpr float kVolumeMaxX = kPlayerLaneX + kLaneWidth / 2;
constexpr float kVolumeHeight = 3.0f;
constexpr int kBonusPoints = 10;
// The soft shadow under a racer.
constexpr float kRacerShadowRadius = 0.45f;
}  // namespace TrackLayout

}  // namespace medley
