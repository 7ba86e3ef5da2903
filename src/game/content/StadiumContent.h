#pragma once
#include <glm/glm.hpp>

namespace medley {

class Scene;
class Transform;

// The stadium round the track: grass beside the lanes, banner boards along them, stepped stands
// full of spectators on both sides with a back wall and a canopy that meet the sky, light masts
// over them, stands across the track behind the start and beyond the finish, the finish gantry and
// the stand behind the podium. Everything stands still (so it is drawn merged) except the crowds,
// which the front-end sways on its own; nothing here draws from the shared random generator.
namespace StadiumContent {
// Lengthwise, under a stretch of track from local z 0 to `length`.
void AddSides(Scene& s, Transform& stretch, float length);
// Across the track, from `fromZ` back towards -z, facing the racers: behind the start.
void AddStandBehind(Scene& s, Transform& parent, float fromZ);
// Across the track, from `fromZ` on towards +z, facing the racers coming in: beyond the finish.
void AddStandAhead(Scene& s, Transform& parent, float fromZ);
// Posts either side of the track and a chequered beam over the line at local z `lineZ`.
void AddFinishGantry(Scene& s, Transform& parent, float lineZ);
// The podium's ground and the stand behind it, facing the podium camera (which looks along -z);
// `backZ` is where the stand's front row starts, in the podium's space.
void AddPodiumSurround(Scene& s, Transform& podium, float backZ);
}  // namespace StadiumContent

}  // namespace medley
