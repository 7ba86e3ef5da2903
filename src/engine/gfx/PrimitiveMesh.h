#pragma once

namespace medley {

// The shapes the game is built from, in object space, each centred on its origin:
// Box 1 × 1 × 1; Sphere 1 across; Capsule and Cylinder 1 across and 2 tall along y;
// Plane 10 × 10 in x-z facing +y; Quad 1 × 1 in x-y facing -z (towards a camera looking along +z).
enum class PrimitiveMesh { Box, Capsule, Cylinder, Plane, Sphere, Quad };

}  // namespace medley
