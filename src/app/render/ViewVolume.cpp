/*
 * Culls conservatively: a rejected box cannot show within the given distance, while an accepted
 * one may still be off screen.
 */
#include "app/render/ViewVolume.h"

#include <algorithm>
#include <array>

namespace medley {

bool ViewVolume::Sees(glm::vec3 lo, glm::vec3 hi, float farthest) const {
    // Clamping the eye into the box gives its nearest point, so from inside the distance is 0.
    if (glm::distance(glm::clamp(eye, lo, hi), eye) > farthest) return false;
    std::array<int, 6> outside{};
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 c = viewProjection * glm::vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1.0f);
        outside[0] += c.x < -c.w;
        outside[1] += c.x > c.w;
        outside[2] += c.y < -c.w;
        outside[3] += c.y > c.w;
        outside[4] += c.z < -c.w;
        outside[5] += c.z > c.w;
    }
    // Four corners off left and four off right keep the box, as it may span the view.
    return std::none_of(outside.begin(), outside.end(), [](int n) { return n == 8; });
}

bool ViewVolume::Sees(const glm::mat4& model, glm::vec3 lo, glm::vec3 hi, float farthest) const {
    glm::vec3 worldLo(1e30f), worldHi(-1e30f);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 p(model * glm::vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1.0f));
        worldLo = glm::min(worldLo, p);
        worldHi = glm::max(worldHi, p);
    }
    // A unit cube turned 45 degrees about one axis gets bounds about 1.41 wide, erring towards
    // seen.
    return Sees(worldLo, worldHi, farthest);
}

}  // namespace medley
