#include "app/render/StaticBatches.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <glm/gtc/matrix_inverse.hpp>

#include "app/render/MeshLibrary.h"

namespace medley {
namespace {
// Frames a shape must keep still before it is merged: anything animated changes sooner.
constexpr int kSettleFrames = 3;

// The eye never goes under the ground, so a face looking down from at or below it (the underside of
// the track, the grass, a step, a board) is never seen: it is left out rather than sent to be culled.
bool FacesTheGroundFromBelow(const MeshLibrary::Vertex& a, const MeshLibrary::Vertex& b, const MeshLibrary::Vertex& c) {
    constexpr float kGround = 0.001f;
    if (std::max({a.position.y, b.position.y, c.position.y}) > kGround) return false;
    const glm::vec3 n = a.normal + b.normal + c.normal;
    return n.y < -0.99f * glm::length(n);
}
}  // namespace

StaticBatches::~StaticBatches() { Release(); }

void StaticBatches::Release() {
    for (Batch& b : batches_) {
        glDeleteVertexArrays(1, &b.vao);
        glDeleteBuffers(1, &b.vbo);
        glDeleteBuffers(1, &b.ibo);
    }
    batches_.clear();
}

void StaticBatches::Begin() {
    ++frame_;
    offered_ = 0;
}

void StaticBatches::Offer(const MeshRenderer& renderer, PrimitiveMesh mesh, const glm::mat4& model,
                          const Material* materials, int slots, bool drawnOpaque) {
    Tracked& t = tracked_[&renderer];
    t.seen = frame_;
    t.order = offered_++;
    const bool same = drawnOpaque && t.mesh == mesh && t.model == model &&
                      std::equal(materials, materials + slots, t.materials.begin(), t.materials.end());
    if (same) {
        ++t.stillFrames;
        if (!t.merged && !t.moved && t.stillFrames >= kSettleFrames) dirty_ = true;
        return;
    }
    if (t.merged) {
        t.merged = false;
        t.moved = true;
        dirty_ = true;
    }
    t.stillFrames = 0;
    t.mesh = mesh;
    t.model = model;
    t.materials.assign(materials, materials + slots);
}

void StaticBatches::End(glm::vec3 cameraPosition, glm::vec3 cameraForward) {
    // Gone from the scene: its address may come back as a new renderer, which starts afresh.
    std::erase_if(tracked_, [&](const auto& entry) {
        if (entry.second.seen == frame_) return false;
        dirty_ = dirty_ || entry.second.merged;
        return true;
    });
    if (dirty_) Rebuild(cameraPosition, cameraForward);
    dirty_ = false;
}

bool StaticBatches::Merged(const MeshRenderer* renderer) const {
    const auto it = tracked_.find(renderer);
    return it != tracked_.end() && it->second.merged;
}

size_t StaticBatches::merged() const {
    return static_cast<size_t>(std::count_if(tracked_.begin(), tracked_.end(), [](const auto& e) { return e.second.merged; }));
}

void StaticBatches::Rebuild(glm::vec3 cameraPosition, glm::vec3 cameraForward) {
    Release();
    // Shapes of a stretch share a batch while their materials together fit its slots: each draw
    // costs the same however many shapes it holds, so a stand of a dozen colours is one call, not twelve.
    struct Member {
        Tracked* tracked;
        float depth;
        std::vector<float> slots;  // the batch's slot for each of the shape's own
    };
    struct Group {
        int chunk;
        std::vector<Material> materials;
        std::vector<Member> members;
    };
    std::vector<Tracked*> settled;
    for (auto& entry : tracked_) {
        Tracked& t = entry.second;
        t.merged = !t.moved && t.stillFrames >= kSettleFrames;
        if (t.merged) settled.push_back(&t);
    }
    // In scene order, so that the same scene always groups alike.
    std::sort(settled.begin(), settled.end(), [](const Tracked* a, const Tracked* b) { return a->order < b->order; });
    std::vector<Group> groups;
    for (Tracked* t : settled) {
        const int chunk = static_cast<int>(std::floor(t->model[3].z / kChunk));
        const auto fresh = [&](const Group& g) {
            return std::count_if(t->materials.begin(), t->materials.end(), [&](const Material& m) {
                return std::find(g.materials.begin(), g.materials.end(), m) == g.materials.end();
            });
        };
        auto g = std::find_if(groups.begin(), groups.end(), [&](const Group& group) {
            return group.chunk == chunk &&
                   static_cast<int>(group.materials.size()) + fresh(group) <= MeshLibrary::kMaxSlots;
        });
        if (g == groups.end()) g = groups.insert(groups.end(), Group{chunk, {}, {}});
        Member m{t, glm::dot(glm::vec3(t->model[3]) - cameraPosition, cameraForward), {}};
        for (const Material& material : t->materials) {
            auto at = std::find(g->materials.begin(), g->materials.end(), material);
            if (at == g->materials.end()) at = g->materials.insert(g->materials.end(), material);
            m.slots.push_back(static_cast<float>(std::distance(g->materials.begin(), at)));
        }
        g->members.push_back(std::move(m));
    }
    // Nearest first, ties in scene order, so that the same scene always draws alike.
    const auto nearer = [](const Member& a, const Member& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.tracked->order < b.tracked->order;
    };
    for (Group& group : groups) std::sort(group.members.begin(), group.members.end(), nearer);
    std::sort(groups.begin(), groups.end(),
              [&](const Group& a, const Group& b) { return nearer(a.members.front(), b.members.front()); });
    std::vector<MeshLibrary::Vertex> vertices;
    std::vector<GLuint> indices;
    for (const Group& group : groups) {
        vertices.clear();
        indices.clear();
        for (const Member& m : group.members) {
            const MeshLibrary::Shape& shape = meshes_.ShapeOf(m.tracked->mesh, static_cast<int>(m.tracked->materials.size()));
            const glm::mat4& model = m.tracked->model;
            const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
            const auto first = static_cast<GLuint>(vertices.size());
            for (const MeshLibrary::Vertex& v : shape.vertices)
                vertices.push_back({glm::vec3(model * glm::vec4(v.position, 1.0f)), normalMatrix * v.normal,
                                    m.slots[static_cast<size_t>(v.slot)]});
            // A mirroring transform turns the faces inside out; the winding turns them back.
            const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
            for (size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
                const GLuint a = first + shape.indices[i], b = first + shape.indices[i + 1], c = first + shape.indices[i + 2];
                if (FacesTheGroundFromBelow(vertices[a], vertices[b], vertices[c])) continue;
                indices.insert(indices.end(), {a, mirrored ? c : b, mirrored ? b : c});
            }
        }
        Batch b;
        b.lo = glm::vec3(1e30f);
        b.hi = glm::vec3(-1e30f);
        for (const MeshLibrary::Vertex& v : vertices) {
            b.lo = glm::min(b.lo, v.position);
            b.hi = glm::max(b.hi, v.position);
        }
        b.materials = group.materials;
        b.slots = static_cast<int>(b.materials.size());
        b.count = static_cast<GLsizei>(indices.size());
        glGenVertexArrays(1, &b.vao);
        glGenBuffers(1, &b.vbo);
        glGenBuffers(1, &b.ibo);
        glBindVertexArray(b.vao);
        glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshLibrary::Vertex)),
                     vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                     GL_STATIC_DRAW);
        MeshLibrary::SetVertexLayout();
        batches_.push_back(std::move(b));
    }
    glBindVertexArray(0);
}

}  // namespace medley
