/*
 * Turns each enabled shadow near the eye into two flat black squares in the particle vertex
 * format, their size and opacity falling with the object's height above its ground.
 */
#include "app/render/ShadowQuads.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/gfx/BlobShadow.h"

namespace medley {

namespace {
constexpr float kFarthest = 60.0f;
// Over the surface it lies on, against depth fighting.
constexpr float kLift = 0.015f;
}  // namespace

void AddShadowQuads(const std::vector<const BlobShadow*>& shadows, glm::vec3 eye, std::vector<ParticleVertex>& out) {
    for (const BlobShadow* shadow : shadows) {
        // Written as a negated test so that a NaN is skipped as well as zero and negatives.
        if (!shadow->isActiveAndEnabled() || !(shadow->radius > 0.0f) || !(shadow->opacity > 0.0f)) continue;
        const glm::vec3 at = shadow->transform().position();
        if (glm::distance(at, eye) > kFarthest) continue;
        const float ground = shadow->followsHeight ? at.y : shadow->groundY;
        // Zero when the shadow follows the object, or when the object is below groundY.
        const float height = std::max(0.0f, at.y - ground);
        // Higher up, the shadow draws in and pales.
        const float radius = shadow->radius / (1.0f + 0.5f * height);
        // At height 2 the radius is divided by 2 and the opacity by 4.
        const float alpha = std::min(shadow->opacity, 1.0f) / (1.0f + 1.5f * height);
        const glm::vec3 centre{at.x, ground + kLift, at.z};
        for (const float share : {1.0f, 0.6f}) {
            const float r = radius * share;
            const glm::vec4 colour{0.0f, 0.0f, 0.0f, 0.55f * alpha};
            const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            ParticleVertex q[4];
            for (int i = 0; i < 4; ++i)
                q[i] = {centre + glm::vec3(corners[i].x * r, 0.0f, corners[i].y * r), corners[i], colour};
            // Both triangles share the diagonal from corner 0 to corner 2.
            out.insert(out.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
        }
    }
}

}  // namespace medley
