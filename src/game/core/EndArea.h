#pragma once
#include <vector>

#include "game/core/GroundArea.h"

namespace medley {

// The finish: the point racers measure progress to, and the bonus walk points behind the line
// (entry i is reached with a multiplier of i + 1).
class EndArea : public GroundArea {
public:
    Ref<GameObject> endTrackMarker;
    std::vector<Ref<GameObject>> endPoints;

    void OnPlayerEnterArea() override {}
};

}  // namespace medley
