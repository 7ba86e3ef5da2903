#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "app/render/ParticleVertex.h"

namespace medley {

class BlobShadow;

// The scene's soft round shadows as flat discs on the ground, drawn by the particles' program (a
// dark disc, a smaller one over it for a darker core): two triangles each, appended to out. Those
// far from the eye are left out.
void AddShadowQuads(const std::vector<const BlobShadow*>& shadows, glm::vec3 eye, std::vector<ParticleVertex>& out);

}  // namespace medley
