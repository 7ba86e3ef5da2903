#pragma once

namespace medley {

// Extra buffers a camera asks the renderer to keep for effects that read them.
enum class DepthTextureMode { None, Depth, DepthNormals, MotionVectors };

}  // namespace medley
