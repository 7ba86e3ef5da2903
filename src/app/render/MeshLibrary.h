#pragma once
#include <array>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "engine/gfx/PrimitiveMesh.h"

namespace medley {

// The primitive shapes at their unit sizes, on the GPU and kept on the CPU for merging: position at
// attribute 0, normal at 1, material slot at 2; triangles wound counter-clockwise seen from outside.
// A shape drawn with N materials is cut along its N bands (see MeshRenderer) so that every triangle
// lies in one band and carries its slot: the whole colour is then worked out per vertex.
class MeshLibrary {
public:
    static constexpr int kMaxSlots = 8;

    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
        float slot;
    };
    struct Shape {
        std::vector<Vertex> vertices;
        std::vector<GLushort> indices;
    };

    MeshLibrary() = default;
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    // The shapes with one material; the cut ones are made on first use.
    void Build();
    // Binds a shape cut for this many materials (1 to kMaxSlots) so several objects can draw it in
    // a row.
    void Bind(PrimitiveMesh mesh, int slots);
    void DrawBound() const;
    // How far up a shape's material bands a point is: dot(position, xyz) + w runs from 0 at the
    // shape's foot to 1 at its top; along z for the flat Plane.
    static glm::vec4 Band(PrimitiveMesh mesh);
    // The box a shape fills at its unit size, lowest corner first.
    static std::array<glm::vec3, 2> Bounds(PrimitiveMesh mesh);
    // The CPU copy, cut for this many materials; empty before Build.
    const Shape& ShapeOf(PrimitiveMesh mesh, int slots);
    // Attributes 0-2 as above, read from the bound array buffer.
    static void SetVertexLayout();
    // Appends a shape in world space through model, for meshes that draw many shapes at once: normals
    // through its inverse transpose, each vertex's slot as slotOf[its own], the winding turned back
    // where model mirrors. Faces looking down from the ground are left out: the eye never goes under it.
    static void AppendInWorld(const Shape& shape, const glm::mat4& model, const float* slotOf,
                              std::vector<Vertex>& vertices, std::vector<GLuint>& indices);

private:
    struct Gpu {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
    };
    static constexpr int kShapes = 6;
    static constexpr size_t Index(int shape, int slots) {
        return static_cast<size_t>(shape * kMaxSlots + slots - 1);
    }
    std::array<Gpu, kShapes * kMaxSlots> meshes_{};
    std::array<Shape, kShapes * kMaxSlots> shapes_{};
    const Gpu* bound_ = nullptr;
};

}  // namespace medley
