#pragma once

namespace medley {

class EndResultArea;
class Scene;

// The podium off to the side of the track, hidden until a race ends: two-place and three-place
// steps, the places racers stand on, the camera placements and the celebration bursts.
class PodiumContent {
public:
    static EndResultArea& Add(Scene& scene);
};

}  // namespace medley
