#pragma once
#include "engine/core/Component.h"
#include "engine/gfx/DepthTextureMode.h"

namespace medley {

class Camera;

// Asks a camera for the extra buffers effects read, on the first frame.
class CameraDepthEnable : public Component {
public:
    // The camera on its own object when not set.
    Ref<Camera> mainCamera;
    DepthTextureMode depthTextureMode = DepthTextureMode::None;

    void Start() override;
};

}  // namespace medley
