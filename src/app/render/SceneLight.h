#pragma once

#include <GLES3/gl3.h>
#include <glm/vec3.hpp>

#include "app/render/ShaderProgram.h"

namespace medley {

class DirectionalLight;

// The sun, the ambient light and the fog as every lit program of the world takes them (uToLight,
// uLightColor, uAmbient, uCameraPosition, uFog, uFogColor), so the shapes and the crowd shade alike.
class SceneLight {
public:
    void Find(const ShaderProgram& program);
    // Into the program in use. Without a sun, light from straight above with no colour.
    void Set(const DirectionalLight* sun, glm::vec3 cameraPosition) const;

private:
    GLint toLight_ = -1, lightColor_ = -1, ambient_ = -1, camera_ = -1, fog_ = -1, fogColor_ = -1;
};

}  // namespace medley
