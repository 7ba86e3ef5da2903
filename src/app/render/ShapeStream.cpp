/*
 * Gathers many shapes, already moved into world space, into one vertex and one index buffer, split
 * into parts that each have their own material table. The order is Clear, Add for each shape,
 * Upload once, then DrawPart for each part.
 */
#include "app/render/ShapeStream.h"

#include <algorithm>
#include <array>

namespace medley {

ShapeStream::~ShapeStream() {
    if (!vao_) return;
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
}

// The vectors keep their memory, so refilling them to a similar size allocates nothing.
void ShapeStream::Clear() {
    vertices_.clear();
    indices_.clear();
    parts_.clear();
}

void ShapeStream::Add(PrimitiveMesh mesh, const glm::mat4& model, const Material* materials, int slots) {
    const MeshLibrary::Shape& shape = meshes_.ShapeOf(mesh, slots);
    if (shape.indices.empty()) return;
    // Only the last part is tried, as a part's indices must stay one unbroken run.
    if (parts_.empty() || !parts_.back().table.Fits(materials, slots)) {
        parts_.emplace_back();
        parts_.back().first = static_cast<GLsizei>(indices_.size());
    }
    Part& part = parts_.back();
    std::array<float, MeshLibrary::kMaxSlots> slotOf{};
    part.table.Place(materials, slots, slotOf.data());
    MeshLibrary::AppendInWorld(shape, model, slotOf.data(), vertices_, indices_);
    // If the first part ends after 60 indices, the next has first 60 and counts from there.
    part.count = static_cast<GLsizei>(indices_.size()) - part.first;
}

namespace {
// Into the bound buffer, its store remade only to grow: a fresh store a frame costs a software
// driver an allocation and page faults every frame.
template <typename T>
void Fill(GLenum target, const std::vector<T>& data, size_t& capacity) {
    const size_t bytes = data.size() * sizeof(T);
    if (bytes > capacity) {
        // At least doubled, so slow growth does not remake the store each time: 1200 bytes against
        // a capacity of 1000 allocates 2000.
        capacity = std::max(bytes, 2 * capacity);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data.data());
}
}  // namespace

void ShapeStream::Upload() {
    if (indices_.empty()) return;
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        MeshLibrary::SetVertexLayout();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    } else {
        glBindVertexArray(vao_);
        // The vertex array remembers its index buffer but not the GL_ARRAY_BUFFER binding, so just
        // this one is bound again.
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    }
    Fill(GL_ARRAY_BUFFER, vertices_, vertexBytes_);
    Fill(GL_ELEMENT_ARRAY_BUFFER, indices_, indexBytes_);
}

void ShapeStream::DrawPart(const Part& part) const {
    if (part.count == 0) return;
    glBindVertexArray(vao_);
    // The offset is in bytes: a first of 60 starts at byte 240.
    glDrawElements(GL_TRIANGLES, part.count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(part.first) * sizeof(GLuint)));
}

}  // namespace medley
