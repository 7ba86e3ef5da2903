#pragma once
#include <array>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "engine/gfx/PrimitiveMesh.h"

namespace medley {

// The primitive shapes at their unit sizes, on the GPU and kept on the CPU for merging: position at
// attribute 0, normal at 1, material band (see Band) at 2; triangles wound counter-clockwise seen
// from outside.
class MeshLibrary {
public:
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
        float band;
    };
    struct Shape {
        std::vector<Vertex> vertices;
        std::vector<GLushort> indices;
    };

    MeshLibrary() = default;
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    void Build();
    // Binds a shape so several objects can draw it in a row.
    void Bind(PrimitiveMesh mesh);
    void DrawBound() const;
    // How far up a shape's material bands a point is (see MeshRenderer): dot(position, xyz) + w runs
    // from 0 at the shape's foot to 1 at its top; along z for the flat Plane.
    static glm::vec4 Band(PrimitiveMesh mesh);
    // The CPU copy; empty before Build.
    const Shape& ShapeOf(PrimitiveMesh mesh) const;
    // Attributes 0-2 as above, read from the bound array buffer.
    static void SetVertexLayout();

private:
    struct Gpu {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
    };
    static constexpr int kShapes = 6;
    std::array<Gpu, kShapes> meshes_{};
    std::array<Shape, kShapes> shapes_{};
    int bound_ = -1;
};

}  // namespace medley
