#include "app/render/MeshLibrary.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_inverse.hpp>

namespace medley {
namespace {

using Vertex = MeshLibrary::Vertex;

// Round shapes are drawn a few hundred pixels across at most (a racer on the podium); this many
// sides keep their outline within a pixel of a circle there, and every vertex costs on a software
// rasteriser.
constexpr int kAround = 14;
// Steps of a quarter circle, up the sphere and each end of the capsule.
constexpr int kQuarterSteps = 4;
// Cylinders are also the wide flat discs on the ground (the spot under the player, the shadows),
// whose rims show their corners at fewer sides; they are few and cheap.
constexpr int kCylinderAround = 24;

// Collects a shape's vertices and triangles. It adds no fields of its own, so copying it into a
// plain Shape loses nothing. Indices are 16 bits, which limits a shape to 65536 vertices.
struct MeshData : MeshLibrary::Shape {
    GLushort Add(glm::vec3 p, glm::vec3 n) {
        vertices.push_back({p, n, 0.0f});
        return static_cast<GLushort>(vertices.size() - 1);
    }
    // Winds the triangle to face along its vertices' normals, so no generator has to get it right.
    void Triangle(GLushort a, GLushort b, GLushort c) {
        const glm::vec3 pa = vertices[a].position, pb = vertices[b].position, pc = vertices[c].position;
        // The cross product points to the side from which a, b, c run counter-clockwise; if that
        // is against the summed normals, swapping two corners turns the triangle over.
        const glm::vec3 face = glm::cross(pb - pa, pc - pa);
        const glm::vec3 normal = vertices[a].normal + vertices[b].normal + vertices[c].normal;
        if (glm::dot(face, face) < 1e-12f) return;  // pole slivers
        if (glm::dot(face, normal) < 0.0f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    void Quad(GLushort a, GLushort b, GLushort c, GLushort d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A flat rectangle centred on centre, spanning u and v (full lengths), facing normal.
    void Rect(glm::vec3 centre, glm::vec3 u, glm::vec3 v, glm::vec3 normal) {
        const GLushort a = Add(centre - 0.5f * u - 0.5f * v, normal);
        const GLushort b = Add(centre + 0.5f * u - 0.5f * v, normal);
        const GLushort c = Add(centre + 0.5f * u + 0.5f * v, normal);
        const GLushort d = Add(centre - 0.5f * u + 0.5f * v, normal);
        Quad(a, b, c, d);
    }
};

struct ProfilePoint {
    float radius, y;
    glm::vec2 normal;  // (outwards, up)
};

// A surface of revolution about y from a bottom-to-top profile.
void Revolve(MeshData& mesh, const std::vector<ProfilePoint>& profile, int segments) {
    const auto first = static_cast<GLushort>(mesh.vertices.size());
    // The first column is repeated at the full turn, so column j + 1 needs no wrapping. With 20
    // segments a row is 21 vertices, and the vertex above number 5 is number 26.
    const int columns = segments + 1;
    for (const ProfilePoint& p : profile)
        for (int j = 0; j <= segments; ++j) {
            const float phi = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
            const glm::vec3 around(std::cos(phi), 0.0f, std::sin(phi));
            mesh.Add(around * p.radius + glm::vec3(0.0f, p.y, 0.0f),
                     glm::normalize(around * p.normal.x + glm::vec3(0.0f, p.normal.y, 0.0f)));
        }
    for (size_t i = 0; i + 1 < profile.size(); ++i)
        for (int j = 0; j < segments; ++j) {
            const auto at = [&](size_t row, int col) {
                return static_cast<GLushort>(first + row * static_cast<size_t>(columns) + static_cast<size_t>(col));
            };
            mesh.Quad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
        }
}

// Quarter-circle arcs of a sphere of radius r centred at height centre, from angle a0 to a1
// (0 = straight down, pi = straight up).
void Arc(std::vector<ProfilePoint>& out, float r, float centre, float a0, float a1, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
        const glm::vec2 n(std::sin(a), -std::cos(a));
        out.push_back({r * n.x, centre + r * n.y, n});
    }
}

MeshData MakeBox() {
    MeshData m;
    const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    // Each face has four vertices of its own, 24 in all, so that normals stay flat up to the
    // edges. The faces for s = -1 reuse the same u and v, leaving the winding to Triangle.
    for (const float s : {1.0f, -1.0f}) {
        m.Rect(0.5f * s * x, y, z, s * x);
        m.Rect(0.5f * s * y, z, x, s * y);
        m.Rect(0.5f * s * z, x, y, s * z);
    }
    return m;
}

MeshData MakeSphere() {
    MeshData m;
    std::vector<ProfilePoint> profile;
    Arc(profile, 0.5f, 0.0f, 0.0f, glm::pi<float>(), 2 * kQuarterSteps);
    Revolve(m, profile, kAround);
    return m;
}

MeshData MakeCapsule() {
    MeshData m;
    std::vector<ProfilePoint> profile;
    Arc(profile, 0.5f, -0.5f, 0.0f, glm::half_pi<float>(), kQuarterSteps);
    Arc(profile, 0.5f, 0.5f, glm::half_pi<float>(), glm::pi<float>(), kQuarterSteps);
    Revolve(m, profile, kAround);
    return m;
}

MeshData MakeCylinder() {
    MeshData m;
    Revolve(m, {{0.5f, -1.0f, {1, 0}}, {0.5f, 1.0f, {1, 0}}}, kCylinderAround);
    for (const float s : {1.0f, -1.0f}) {
        const glm::vec3 n(0.0f, s, 0.0f);
        const GLushort centre = m.Add(n, n);
        const auto ring = static_cast<GLushort>(m.vertices.size());
        for (int j = 0; j < kCylinderAround; ++j) {
            const float phi = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(kCylinderAround);
            m.Add(glm::vec3(0.5f * std::cos(phi), s, 0.5f * std::sin(phi)), n);
        }
        for (int j = 0; j < kCylinderAround; ++j)
            m.Triangle(centre, static_cast<GLushort>(ring + j), static_cast<GLushort>(ring + (j + 1) % kCylinderAround));
    }
    return m;
}

MeshData MakePlane() {
    MeshData m;
    m.Rect(glm::vec3(0.0f), glm::vec3(10, 0, 0), glm::vec3(0, 0, 10), glm::vec3(0, 1, 0));
    return m;
}

MeshData MakeQuad() {
    MeshData m;
    m.Rect(glm::vec3(0.0f), glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, -1));
    return m;
}

// The parts of a triangle in each of the slots bands; every vertex carries its part's slot.
void CutIntoBands(const MeshLibrary::Shape& whole, glm::vec4 band, int slots, MeshLibrary::Shape& out) {
    struct Corner {
        Vertex v;
        float at;  // band position times slots: slot k spans [k, k + 1)
    };
    const auto lerp = [](const Corner& a, const Corner& b, float edge) {
        // Called only for corners on different sides of the edge, so the divisor is not zero. From
        // 1.5 to 2.5 with the edge at 2, t is 0.5.
        const float t = (edge - a.at) / (b.at - a.at);
        return Corner{{glm::mix(a.v.position, b.v.position, t), glm::mix(a.v.normal, b.v.normal, t), 0.0f}, edge};
    };
    // Keeps the part of a polygon on one side of at == edge (above when keepAbove).
    const auto clip = [&](const std::vector<Corner>& in, float edge, bool keepAbove) {
        std::vector<Corner> kept;
        for (size_t i = 0; i < in.size(); ++i) {
            const Corner& a = in[i];
            const Corner& b = in[(i + 1) % in.size()];
            // Corners right on the edge count as inside from either side, so both neighbouring
            // bands keep them.
            const bool aIn = keepAbove ? a.at >= edge : a.at <= edge;
            const bool bIn = keepAbove ? b.at >= edge : b.at <= edge;
            if (aIn) kept.push_back(a);
            if (aIn != bIn) kept.push_back(lerp(a, b, edge));
        }
        return kept;
    };
    const float n = static_cast<float>(slots);
    for (size_t i = 0; i + 2 < whole.indices.size(); i += 3) {
        std::vector<Corner> triangle;
        for (size_t k = 0; k < 3; ++k) {
            const Vertex& v = whole.vertices[whole.indices[i + k]];
            // For a cylinder in 4 slots, y = 0 maps to 0.5 by Band and so to 2, the edge between
            // slots 1 and 2.
            triangle.push_back({v, (glm::dot(v.position, glm::vec3(band)) + band.w) * n});
        }
        for (int slot = 0; slot < slots; ++slot) {
            // The first and last bands reach past the shape's foot and top.
            std::vector<Corner> part = triangle;
            if (slot > 0) part = clip(part, static_cast<float>(slot), true);
            if (slot + 1 < slots && part.size() >= 3) part = clip(part, static_cast<float>(slot + 1), false);
            if (part.size() < 3) continue;
            const auto first = static_cast<GLushort>(out.vertices.size());
            for (Corner& c : part) {
                c.v.slot = static_cast<float>(slot);
                out.vertices.push_back(c.v);
            }
            // A clipped triangle is convex with few corners, so a fan from its first corner fills
            // it, and the kept corner order preserves the winding Triangle chose.
            for (size_t k = 1; k + 1 < part.size(); ++k) {
                const glm::vec3 a = part[0].v.position, b = part[k].v.position, c = part[k + 1].v.position;
                if (glm::dot(glm::cross(b - a, c - a), glm::cross(b - a, c - a)) < 1e-14f) continue;  // slivers
                out.indices.insert(out.indices.end(), {first, static_cast<GLushort>(first + k),
                                                       static_cast<GLushort>(first + k + 1)});
            }
        }
    }
}

// A face looking down from at or below the ground (the underside of the track, the grass, a step, a
// board, a sole) is never seen: it is left out rather than sent to be culled.
bool FacesTheGroundFromBelow(const Vertex& a, const Vertex& b, const Vertex& c) {
    constexpr float kGround = 0.001f;
    if (std::max({a.position.y, b.position.y, c.position.y}) > kGround) return false;
    const glm::vec3 n = a.normal + b.normal + c.normal;
    return n.y < -0.99f * glm::length(n);
}

}  // namespace

void MeshLibrary::AppendInWorld(const Shape& shape, const glm::mat4& model, const float* slotOf,
                                std::vector<Vertex>& vertices, std::vector<GLuint>& indices) {
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
    const auto first = static_cast<GLuint>(vertices.size());
    for (const Vertex& v : shape.vertices)
        vertices.push_back({glm::vec3(model * glm::vec4(v.position, 1.0f)), normalMatrix * v.normal,
                            slotOf[static_cast<size_t>(v.slot)]});
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
    for (size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
        const GLuint a = first + shape.indices[i], b = first + shape.indices[i + 1], c = first + shape.indices[i + 2];
        if (FacesTheGroundFromBelow(vertices[a], vertices[b], vertices[c])) continue;
        indices.insert(indices.end(), {a, mirrored ? c : b, mirrored ? b : c});
    }
}

MeshLibrary::~MeshLibrary() {
    for (Gpu& g : meshes_) {
        if (!g.vao) continue;
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
}

// Records into the bound vertex array and reads from the bound GL_ARRAY_BUFFER, so both must be
// bound first. The null offset relies on position being Vertex's first field.
void MeshLibrary::SetVertexLayout() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, slot)));
}

void MeshLibrary::Build() {
    // The order here must follow PrimitiveMesh's values, since the enum cast to int picks the
    // entry.
    const MeshData shapes[kShapes] = {MakeBox(), MakeCapsule(), MakeCylinder(), MakePlane(), MakeSphere(), MakeQuad()};
    for (int i = 0; i < kShapes; ++i) shapes_[Index(i, 1)] = shapes[i];
    for (int i = 0; i < kShapes; ++i) Bind(static_cast<PrimitiveMesh>(i), 1);
    glBindVertexArray(0);
    bound_ = nullptr;
}

const MeshLibrary::Shape& MeshLibrary::ShapeOf(PrimitiveMesh mesh, int slots) {
    static const Shape none;
    const int shape = static_cast<int>(mesh);
    // A mesh or slot count out of range gives the empty shape, and Bind then returns before it
    // would use them as an index.
    if (shape < 0 || shape >= kShapes || slots < 1 || slots > kMaxSlots) return none;
    Shape& cut = shapes_[Index(shape, slots)];
    if (cut.indices.empty() && slots > 1) CutIntoBands(shapes_[Index(shape, 1)], Band(mesh), slots, cut);
    return cut;
}

void MeshLibrary::Bind(PrimitiveMesh mesh, int slots) {
    const Shape& data = ShapeOf(mesh, slots);
    if (data.indices.empty()) {
        // DrawBound then draws nothing, rather than the shape bound before.
        bound_ = nullptr;
        return;
    }
    Gpu& g = meshes_[Index(static_cast<int>(mesh), slots)];
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        // The element buffer binding is kept in the vertex array, so binding that alone is enough
        // on later calls.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(GLushort)),
                     data.indices.data(), GL_STATIC_DRAW);
        SetVertexLayout();
        g.count = static_cast<GLsizei>(data.indices.size());
    } else {
        glBindVertexArray(g.vao);
    }
    bound_ = &g;
}

// The dot product of xyz with a position, plus w, is 0 at the shape's foot and 1 at its top. A
// capsule runs from y = -1 to 1, hence 0.5 * y + 0.5; the flat plane is banded along z, where -5
// gives 0.1 * -5 + 0.5 = 0 and 5 gives 1.
glm::vec4 MeshLibrary::Band(PrimitiveMesh mesh) {
    switch (mesh) {
        case PrimitiveMesh::Capsule:
        case PrimitiveMesh::Cylinder: return {0.0f, 0.5f, 0.0f, 0.5f};
        case PrimitiveMesh::Plane: return {0.0f, 0.0f, 0.1f, 0.5f};
        case PrimitiveMesh::Box:
        case PrimitiveMesh::Sphere:
        case PrimitiveMesh::Quad: break;
    }
    return {0.0f, 1.0f, 0.0f, 0.5f};
}

std::array<glm::vec3, 2> MeshLibrary::Bounds(PrimitiveMesh mesh) {
    switch (mesh) {
        case PrimitiveMesh::Capsule:
        case PrimitiveMesh::Cylinder: return {glm::vec3(-0.5f, -1.0f, -0.5f), glm::vec3(0.5f, 1.0f, 0.5f)};
        case PrimitiveMesh::Plane: return {glm::vec3(-5.0f, 0.0f, -5.0f), glm::vec3(5.0f, 0.0f, 5.0f)};
        case PrimitiveMesh::Quad: return {glm::vec3(-0.5f, -0.5f, 0.0f), glm::vec3(0.5f, 0.5f, 0.0f)};
        case PrimitiveMesh::Box:
        case PrimitiveMesh::Sphere: break;
    }
    return {glm::vec3(-0.5f), glm::vec3(0.5f)};
}

void MeshLibrary::DrawBound() const {
    // Relies on the vertex array Bind chose still being current. The null pointer is an offset,
    // the start of its index buffer.
    if (bound_) glDrawElements(GL_TRIANGLES, bound_->count, GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace medley
