/*
 * Tracks each offered renderer from frame to frame and bakes those that have settled into static
 * GL meshes. Offer compares a shape with what it was last frame and only marks the set dirty; End
 * drops renderers that were not offered and, if anything changed, has Rebuild make all the batches
 * anew. Rebuild groups the settled shapes by stretch and material table, sorts them by depth and
 * uploads one vertex array a group. The merged flags and the batches agree only after End, so
 * Merged is to be asked then.
 */
#include "app/render/StaticBatches.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/render/MaterialTable.h"
#include "app/render/MeshLibrary.h"

namespace medley {
namespace {
// Frames a shape must keep still before it is merged: anything animated changes sooner.
constexpr int kSettleFrames = 3;
}  // namespace

StaticBatches::~StaticBatches() { Release(); }

// Deletes GL objects, so the context must be current whenever batches exist, in the destructor
// too.
void StaticBatches::Release() {
    for (Batch& b : batches_) {
        glDeleteVertexArrays(1, &b.vao);
        glDeleteBuffers(1, &b.vbo);
        glDeleteBuffers(1, &b.ibo);
    }
    batches_.clear();
}

// The new frame number makes every earlier seen stamp stale, which is how End finds renderers that
// were not offered.
void StaticBatches::Begin() {
    ++frame_;
    offered_ = 0;
}

// The frame of a change counts as 0, so a shape that changes in frame 1 and then holds still
// reaches 3 and asks for a merge in frame 4. Not being drawn opaque counts as a change, so a
// hidden shape never settles.
void StaticBatches::Offer(const MeshRenderer& renderer, PrimitiveMesh mesh, const glm::mat4& model,
                          const Material* materials, int slots, bool drawnOpaque) {
    Tracked& t = tracked_[&renderer];
    t.seen = frame_;
    t.order = offered_++;
    const bool same = drawnOpaque && t.mesh == mesh && t.model == model &&
                      std::equal(materials, materials + slots, t.materials.begin(), t.materials.end());
    if (same) {
        ++t.stillFrames;
        // A shape that has left a batch is kept from setting this, or it would force a rebuild
        // every frame it stood still.
        if (!t.merged && !t.moved && t.stillFrames >= kSettleFrames) dirty_ = true;
        return;
    }
    // Only a change while merged bars a shape for good; one that is still settling just starts its
    // count again.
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
        // Only a merged renderer's loss calls for a rebuild, as its triangles are still in a
        // batch; others are simply forgotten.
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
        MaterialTable table;
        std::vector<Member> members;
    };
    std::vector<Tracked*> settled;
    // The flag is worked out afresh for every shape, so all that have settled by now join in this
    // one rebuild. The pointers kept in settled stay valid because the map is not changed here.
    for (auto& entry : tracked_) {
        Tracked& t = entry.second;
        t.merged = !t.moved && t.stillFrames >= kSettleFrames;
        if (t.merged) settled.push_back(&t);
    }
    // In scene order, so that the same scene always groups alike.
    std::sort(settled.begin(), settled.end(), [](const Tracked* a, const Tracked* b) { return a->order < b->order; });
    std::vector<Group> groups;
    for (Tracked* t : settled) {
        // The shape's origin picks the stretch. floor keeps stretches equal across zero: z = -10
        // falls in -1, 59 in 0 and 60 in 1, where a plain cast would put -10 in 0 as well.
        const int chunk = static_cast<int>(std::floor(t->model[3].z / kChunk));
        const int count = static_cast<int>(t->materials.size());
        // First fit: a stretch may have several groups, and a shape takes the earliest whose table
        // still has room for its materials.
        auto g = std::find_if(groups.begin(), groups.end(), [&](const Group& group) {
            return group.chunk == chunk && group.table.Fits(t->materials.data(), count);
        });
        if (g == groups.end()) g = groups.insert(groups.end(), Group{chunk, {}, {}});
        // Depth is measured along the view direction, not as a distance, so it is negative behind
        // the camera.
        Member m{t, glm::dot(glm::vec3(t->model[3]) - cameraPosition, cameraForward), std::vector<float>(t->materials.size())};
        g->table.Place(t->materials.data(), count, m.slots.data());
        g->members.push_back(std::move(m));
    }
    // Nearest first, ties in scene order, so that the same scene always draws alike.
    const auto nearer = [](const Member& a, const Member& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.tracked->order < b.tracked->order;
    };
    // Members must be sorted before the groups, which are compared by their front member. No group
    // is empty, as each is created for a shape that then joins it.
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
            MeshLibrary::AppendInWorld(shape, m.tracked->model, m.slots.data(), vertices, indices);
        }
        Batch b;
        // Inverted extremes, so the first vertex sets both corners.
        b.lo = glm::vec3(1e30f);
        b.hi = glm::vec3(-1e30f);
        for (const MeshLibrary::Vertex& v : vertices) {
            b.lo = glm::min(b.lo, v.position);
            b.hi = glm::max(b.hi, v.position);
        }
        b.materials = group.table.materials();
        b.slots = static_cast<int>(b.materials.size());
        b.count = static_cast<GLsizei>(indices.size());
        glGenVertexArrays(1, &b.vao);
        glGenBuffers(1, &b.vbo);
        glGenBuffers(1, &b.ibo);
        // The vertex array comes first because it records the index buffer binding and the layout;
        // the layout in turn refers to the vertex buffer bound at that time.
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
    // Unbound so that a later index buffer binding does not alter the last batch's vertex array.
    glBindVertexArray(0);
}

}  // namespace medley
