/*
 * Copies its depthTextureMode setting to a camera once, in Start, and does nothing without one.
 */
#include "game/effects/CameraDepthEnable.h"

#include "engine/core/GameObject.h"
#include "engine/gfx/Camera.h"

namespace medley {

void CameraDepthEnable::Start() {
    if (!mainCamera) mainCamera = GetComponent<Camera>();
    if (mainCamera) mainCamera->depthTextureMode = depthTextureMode;
}

}  // namespace medley
