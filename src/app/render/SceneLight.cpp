/*
 * Looks up a program's light and fog uniforms once and then fills them from the sun and the global
 * render settings. The locations belong to the program given to Find, so that same one must be in
 * use when Set runs.
 */
#include "app/render/SceneLight.h"

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/gfx/DirectionalLight.h"
#include "engine/gfx/RenderSettings.h"

namespace medley {

void SceneLight::Find(const ShaderProgram& program) {
    toLight_ = program.Uniform("uToLight");
    lightColor_ = program.Uniform("uLightColor");
    ambient_ = program.Uniform("uAmbient");
    camera_ = program.Uniform("uCameraPosition");
    fog_ = program.Uniform("uFog");
    fogColor_ = program.Uniform("uFogColor");
}

void SceneLight::Set(const DirectionalLight* sun, glm::vec3 cameraPosition) const {
    // Turned round to point at the sun: light travelling (0,-1,0) uploads (0,1,0).
    const glm::vec3 toSun = sun ? -glm::normalize(sun->direction()) : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 sunColor = sun ? sun->color * sun->intensity : glm::vec3(0.0f);
    glUniform3fv(toLight_, 1, glm::value_ptr(toSun));
    glUniform3fv(lightColor_, 1, glm::value_ptr(sunColor));
    glUniform3fv(ambient_, 1, glm::value_ptr(RenderSettings::ambientColor));
    glUniform3fv(camera_, 1, glm::value_ptr(cameraPosition));
    glUniform3fv(fogColor_, 1, glm::value_ptr(RenderSettings::fogColor));
    // Packed as start, end and an on/off switch of 1 or 0.
    glUniform3f(fog_, RenderSettings::fogStart, RenderSettings::fogEnd, RenderSettings::fog ? 1.0f : 0.0f);
}

}  // namespace medley
