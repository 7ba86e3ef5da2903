#pragma once
#include <vector>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "app/render/MaterialTable.h"
#include "app/render/MeshLibrary.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/PrimitiveMesh.h"

namespace medley {

// The opaque shapes of a frame that are not merged (the racers and whatever moves), put into world
// space on the CPU and streamed as one mesh, so the lit pass draws them in one call a full material
// table rather than one call, with its own matrices and colours, a shape. Shapes keep the order they
// are added in, so nearest first still lets early depth rejection save what lies behind.
class ShapeStream {
public:
    // A run of the mesh drawn with one table.
    struct Part {
        MaterialTable table;
        GLsizei first = 0, count = 0;  // indices
    };

    explicit ShapeStream(MeshLibrary& meshes) : meshes_(meshes) {}
    ~ShapeStream();
    ShapeStream(const ShapeStream&) = delete;
    ShapeStream& operator=(const ShapeStream&) = delete;

    // A frame: Clear, Add each shape, Upload (needs the GL context), then DrawPart each part with its
    // table set.
    void Clear();
    void Add(PrimitiveMesh mesh, const glm::mat4& model, const Material* materials, int slots);
    void Upload();
    const std::vector<Part>& parts() const { return parts_; }
    void DrawPart(const Part& part) const;
    long triangles() const { return static_cast<long>(indices_.size() / 3); }

private:
    MeshLibrary& meshes_;
    std::vector<MeshLibrary::Vertex> vertices_;
    std::vector<GLuint> indices_;
    std::vector<Part> parts_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t vertexBytes_ = 0, indexBytes_ = 0;  // the stores' sizes
};

}  // namespace medley
