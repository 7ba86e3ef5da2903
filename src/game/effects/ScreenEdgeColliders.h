#pragma once
#include "engine/core/Component.h"

namespace medley {

class Camera;

// Lays a 2D trigger edge, tagged "end", along the bottom of the main camera's view at its near
// plane, as a child named "lowerEdge": things falling off the screen's foot meet it.
class ScreenEdgeColliders : public Component {
public:
    // The main camera, found at creation.
    Ref<Camera> camera;

    void Awake() override;
};

}  // namespace medley
