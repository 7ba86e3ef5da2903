#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "engine/gfx/Material.h"
#include "engine/gfx/PrimitiveMesh.h"

namespace medley {

class MeshLibrary;
class MeshRenderer;

// Opaque shapes that hold still, merged into meshes per stretch of the track (kChunk along z), each
// holding as many shapes as their materials together fit its slots, already in world space, so the
// lit pass draws a whole track in a few calls and skips the stretches out of view. Nothing is
// listed by hand: a shape joins once it has kept its transform and materials for a few frames, and the first time it moves, changes
// colour or hides it leaves its mesh for good and is drawn on its own again. Members are ordered
// nearest the camera first as it was at the merge, so that early depth rejection saves the rest.
class StaticBatches {
public:
    struct Batch {
        std::vector<Material> materials;
        int slots = 1;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
        glm::vec3 lo{0.0f}, hi{0.0f};  // the world box its shapes fill
    };

    static constexpr float kChunk = 60.0f;

    explicit StaticBatches(MeshLibrary& meshes) : meshes_(meshes) {}
    ~StaticBatches();
    StaticBatches(const StaticBatches&) = delete;
    StaticBatches& operator=(const StaticBatches&) = delete;

    // A frame's walk over the scene: Begin, then Offer every mesh renderer (drawn or not) with what
    // it would draw, then End, which remakes the meshes that changed. Merged then says which
    // renderers the meshes draw this frame.
    void Begin();
    void Offer(const MeshRenderer& renderer, PrimitiveMesh mesh, const glm::mat4& model, const Material* materials,
               int slots, bool drawnOpaque);
    void End(glm::vec3 cameraPosition, glm::vec3 cameraForward);
    bool Merged(const MeshRenderer* renderer) const;

    const std::vector<Batch>& batches() const { return batches_; }
    // Renderers drawn merged, for tests and benchmarks.
    size_t merged() const;

private:
    struct Tracked {
        PrimitiveMesh mesh = PrimitiveMesh::Box;
        glm::mat4 model{1.0f};
        std::vector<Material> materials;
        int stillFrames = 0;
        std::uint32_t seen = 0;
        std::uint32_t order = 0;  // place in this frame's walk
        bool merged = false;
        bool moved = false;  // changed once after settling: never merged again
    };
    void Rebuild(glm::vec3 cameraPosition, glm::vec3 cameraForward);
    void Release();

    MeshLibrary& meshes_;
    std::unordered_map<const MeshRenderer*, Tracked> tracked_;
    std::vector<Batch> batches_;
    std::uint32_t frame_ = 0, offered_ = 0;
    bool dirty_ = false;
};

}  // namespace medley
