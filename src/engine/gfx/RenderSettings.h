#pragma once
#include <glm/glm.hpp>

#include "engine/gfx/SkyMaterial.h"

namespace medley {

// Look of the whole world that is not on any one object. Process-wide like the time scale: the
// scene sets it while it builds and it stays across loads until set again.
class RenderSettings {
public:
    static inline SkyMaterial skybox{};
    // Light that reaches every surface from every side, added to the directional lights.
    static inline glm::vec3 ambientColor{0.4f, 0.4f, 0.45f};
    // Linear fog by distance from the camera: none at fogStart, all fogColor at fogEnd.
    static inline bool fog = false;
    static inline glm::vec3 fogColor{0.75f, 0.85f, 0.95f};
    static inline float fogStart = 50.0f;
    static inline float fogEnd = 300.0f;

    static void Reset() {
        skybox = SkyMaterial{};
        ambientColor = {0.4f, 0.4f, 0.45f};
        fog = false;
        fogColor = {0.75f, 0.85f, 0.95f};
        fogStart = 50.0f;
        fogEnd = 300.0f;
    }
};

}  // namespace medley
