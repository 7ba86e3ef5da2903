/*
 * Draws the seated crowds of stands as instanced blocks of four by four figures. The vertex shader
 * places, colours and moves each figure from a hash of its seat, so a stand needs no vertex data
 * of its own. Draw leaves out stands out of view or reach, picks whole figures or flat cards for
 * each of the rest, and sends every run of visible blocks as one call. The shader and the two
 * shared meshes are built at the first Draw that has stands, and SetStand needs that program in
 * use.
 */
#include "app/render/CrowdPainter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include <glm/gtc/type_ptr.hpp>

#include "app/render/ViewVolume.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/gfx/CrowdStand.h"

namespace medley {
namespace {

// Beyond this a figure is a few pixels high and the stand's own colours carry the look.
constexpr float kFarthest = 45.0f;
// Nearer than this a stand's figures are whole; farther, cards.
constexpr float kFullFigures = 14.0f;

// Figures a block holds along the stand and up it; a stand draws as many blocks as its length needs.
constexpr int kBlockColumns = 4, kBlockRows = 4;

// BLOCK_COLUMNS must equal kBlockColumns, and the attribute locations those Upload sets. Seat
// column 2 in the second instance of a run starting at block 3 is stand column 2 + (1 + 3) * 4 =
// 18. The hash's low 16 bits decide against uFill whether the seat is taken; the next 8 give r,
// which sets the figure's phase, size and moment of rising. At uCheer 0.5 a figure with r 0 is
// fully up and one with r 0.75 a quarter up; at 1 all are up.
const char* const kVertex = R"(#version 300 es
#define BLOCK_COLUMNS 4
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aPart;  // 0 shirt, 1 head, 2 left arm, 3 right arm, 4 legs
layout(location = 3) in vec2 aSeat;   // column and row in the block
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform ivec2 uGrid;    // the stand's columns and rows
uniform int uFirstBlock;  // of the run of blocks this draw seats
uniform vec3 uSpacing;  // along, back, rise
uniform float uFill;
uniform uint uSeed;
uniform float uTime;
uniform float uCheer;
uniform bool uCards;          // far off: each figure a flat card turned to the eye
uniform vec3 uEyeLocal;       // the eye in the stand's own space
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFog;
uniform vec3 uFogColor;
out vec4 vColor;

const vec3 kShirts[10] = vec3[](vec3(0.84, 0.37, 0.0), vec3(0.0, 0.45, 0.7), vec3(0.94, 0.89, 0.26),
    vec3(0.8, 0.47, 0.65), vec3(0.0, 0.62, 0.45), vec3(0.34, 0.71, 0.91), vec3(0.9, 0.62, 0.0),
    vec3(0.95, 0.95, 0.95), vec3(0.85, 0.2, 0.25), vec3(0.45, 0.3, 0.7));
const vec3 kSkins[4] = vec3[](vec3(0.96, 0.8, 0.66), vec3(0.85, 0.64, 0.48), vec3(0.6, 0.42, 0.3),
    vec3(0.38, 0.26, 0.2));
const vec3 kLegs[3] = vec3[](vec3(0.16, 0.2, 0.3), vec3(0.3, 0.3, 0.32), vec3(0.25, 0.35, 0.55));

uint Hash(uint x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

vec3 TurnX(vec3 v, float c, float s) { return vec3(v.x, c * v.y - s * v.z, s * v.y + c * v.z); }

// Every vertex costs on a software rasteriser, where the sines are dear: a seated figure's arms
// hang still, and the sway's small angle needs no cosine.
void main() {
    // Each instance is one block of the stand's length.
    int column = int(aSeat.x) + (gl_InstanceID + uFirstBlock) * BLOCK_COLUMNS;
    int row = int(aSeat.y);
    uint h = Hash(uint(row * uGrid.x + column) * 747796405u + uSeed);
    if (column >= uGrid.x || row >= uGrid.y || float(h & 0xFFFFu) / 65535.0 > uFill) {
        // An empty seat, or none: every corner outside the view, so nothing is drawn.
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
        vColor = vec4(0.0);
        return;
    }
    float r = float((h >> 16) & 0xFFu) / 255.0;
    float phase = r * 6.2832;
    // Each figure rises at its own moment of the cheer, so the stand comes up in a wave.
    float up = clamp(uCheer * 2.0 - r, 0.0, 1.0);
    vec3 p = aPosition;
    vec3 n = aNormal;
    if (up > 0.0 && aPart > 1.5 && aPart < 3.5) {
        float side = aPart < 2.5 ? -1.0 : 1.0;
        vec3 shoulder = vec3(0.0, 0.52, 0.17 * side);
        float lift = -side * up * (2.5 + 0.4 * sin(uTime * 9.0 + phase + side));
        float c = cos(lift), s = sin(lift);
        p = TurnX(p - shoulder, c, s) + shoulder;
        n = TurnX(n, c, s);
    }
    float lean = 0.07 * sin(uTime * 1.7 + phase) * (1.0 - 0.7 * up);
    p = TurnX(p, 1.0, lean);
    n = TurnX(n, 1.0, lean);
    vec3 seat = vec3(float(row) * uSpacing.y, float(row) * uSpacing.z, (float(column) + 0.5) * uSpacing.x);
    if (uCards) {
        // The card's width (kept in z) turned square to the eye, seen from above or level.
        vec2 toEye = normalize(uEyeLocal.xz - seat.xz + vec2(1e-4));
        p = vec3(-toEye.y * p.z, p.y, toEye.x * p.z);
        n = normalize(vec3(toEye.x, 0.6, toEye.y));
    }
    p *= 1.2 + 0.25 * fract(r * 7.31);
    if (up > 0.0) p.y += up * (0.2 + 0.08 * abs(sin(uTime * 7.0 + phase)));
    vec3 local = seat + p;
    vec4 world = uModel * vec4(local, 1.0);

    int part = int(aPart + 0.5);
    vec3 shirt = kShirts[(h >> 24) % 10u];
    vec3 base = part == 1 ? kSkins[(h >> 8) & 3u] : part == 4 ? kLegs[(h >> 12) % 3u] : part == 0 ? shirt : shirt * 0.85;
    vec3 nw = normalize(mat3(uModel) * n);
    vec3 shade = uAmbient + uLightColor * max(dot(nw, uToLight), 0.0);
    float d = distance(world.xyz, uCameraPosition);
    float fog = uFog.z > 0.5 ? clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0) : 0.0;
    vColor = vec4(mix(base * shade, uFogColor, fog), 1.0);
    gl_Position = uViewProjection * world;
}
)";

// Uploaded as it lies in memory: position must stay first, since Upload gives it offset zero, and
// part holds the numbers the shader tests.
struct FigureVertex {
    glm::vec3 position;
    glm::vec3 normal;
    float part;
    glm::vec2 seat;
};

// A figure facing -x, the seated body's hips at the origin. Only the faces a viewer on the track
// side or above can see, and of the small parts only the front: every vertex costs on a software
// rasteriser.
struct FigureMesh {
    std::vector<FigureVertex> vertices;
    std::vector<GLushort> indices;

    void Face(glm::vec3 centre, glm::vec3 u, glm::vec3 v, glm::vec3 normal, float part) {
        // Corners are not shared between faces, so each face keeps its own flat normal.
        const auto first = static_cast<GLushort>(vertices.size());
        for (const glm::vec2 c : {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, -0.5f), glm::vec2(0.5f, 0.5f), glm::vec2(-0.5f, 0.5f)})
            vertices.push_back({centre + u * c.x + v * c.y, normal, part, glm::vec2(0.0f)});
        // Counter-clockwise seen from the side the normal points to.
        const bool flip = glm::dot(glm::cross(u, v), normal) < 0.0f;
        // Back faces are culled on whole figures, so the winding must agree with the normal. A
        // box's front has u along z and v along y, whose cross product is -x like its normal, and
        // keeps its order; its left side has u along x and v along y, giving +z against -z, and is
        // flipped.
        if (flip) indices.insert(indices.end(), {first, static_cast<GLushort>(first + 2), static_cast<GLushort>(first + 1),
                                                 first, static_cast<GLushort>(first + 3), static_cast<GLushort>(first + 2)});
        else indices.insert(indices.end(), {first, static_cast<GLushort>(first + 1), static_cast<GLushort>(first + 2),
                                            first, static_cast<GLushort>(first + 2), static_cast<GLushort>(first + 3)});
    }
    // Box from lo to hi; which faces: front (-x), top, left (-z), right (+z).
    void Box(glm::vec3 lo, glm::vec3 hi, float part, bool top, bool left, bool right) {
        const glm::vec3 c = (lo + hi) * 0.5f, s = hi - lo;
        Face({lo.x, c.y, c.z}, {0, 0, s.z}, {0, s.y, 0}, {-1, 0, 0}, part);
        if (top) Face({c.x, hi.y, c.z}, {s.x, 0, 0}, {0, 0, s.z}, {0, 1, 0}, part);
        if (left) Face({c.x, c.y, lo.z}, {s.x, 0, 0}, {0, s.y, 0}, {0, 0, -1}, part);
        if (right) Face({c.x, c.y, hi.z}, {s.x, 0, 0}, {0, s.y, 0}, {0, 0, 1}, part);
    }
};

// Ten faces make 40 vertices and 20 triangles, so a block of 16 figures costs 320 triangles; a
// block of cards costs 64.
FigureMesh Figure() {
    FigureMesh m;
    m.Box({-0.1f, 0.15f, -0.14f}, {0.1f, 0.55f, 0.14f}, 0.0f, false, true, true);   // body
    m.Box({-0.09f, 0.58f, -0.09f}, {0.09f, 0.78f, 0.09f}, 1.0f, true, true, true);  // head
    // The arms are centred at z -0.17 and 0.17, where the shader has its shoulder points at height
    // 0.52. Move a box and its pivot together, or a cheering arm swings loose from the body.
    m.Box({-0.04f, 0.22f, -0.21f}, {0.04f, 0.54f, -0.13f}, 2.0f, false, false, false);
    m.Box({-0.04f, 0.22f, 0.13f}, {0.04f, 0.54f, 0.21f}, 3.0f, false, false, false);
    m.Box({-0.24f, -0.3f, -0.12f}, {-0.02f, 0.16f, 0.12f}, 4.0f, false, false, false);  // shins
    return m;
}

// Far off: body and head as two flat cards across z, which the shader turns to face the eye and
// draws from both sides.
FigureMesh Card() {
    FigureMesh m;
    // The width has to lie along z: for cards the shader takes z as the width and replaces x.
    m.Face({0.0f, 0.35f, 0.0f}, {0.0f, 0.0f, 0.3f}, {0.0f, 0.4f, 0.0f}, {-1.0f, 0.0f, 0.0f}, 0.0f);
    m.Face({0.0f, 0.68f, 0.0f}, {0.0f, 0.0f, 0.18f}, {0.0f, 0.2f, 0.0f}, {-1.0f, 0.0f, 0.0f}, 1.0f);
    return m;
}

// A block of figures, each tagged with its seat in the block, so that one draw seats them all.
FigureMesh Block(const FigureMesh& one) {
    FigureMesh block;
    for (int row = 0; row < kBlockRows; ++row)
        for (int column = 0; column < kBlockColumns; ++column) {
            // Indices are 16 bits wide. Sixteen figures of 40 vertices reach index 639; larger
            // blocks or finer figures must stay within 65535.
            const auto first = static_cast<GLushort>(block.vertices.size());
            for (FigureVertex v : one.vertices) {
                v.seat = glm::vec2(static_cast<float>(column), static_cast<float>(row));
                block.vertices.push_back(v);
            }
            for (const GLushort i : one.indices) block.indices.push_back(static_cast<GLushort>(first + i));
        }
    return block;
}

}  // namespace

void CrowdPainter::Mesh::Upload(const void* vertices, size_t bytes, const std::vector<GLushort>& indices,
                                GLsizei stride) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices, GL_STATIC_DRAW);
    // Bound while the vertex array is, which records it, so Draw has to bind only the vertex
    // array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(FigureVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(FigureVertex, part)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(FigureVertex, seat)));
    glBindVertexArray(0);
    count = static_cast<GLsizei>(indices.size());
}

void CrowdPainter::Mesh::Release() {
    if (vao) glDeleteVertexArrays(1, &vao);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (ibo) glDeleteBuffers(1, &ibo);
    // Zeroed names make a second Release do nothing.
    vao = vbo = ibo = 0;
}

// Deleting GL objects needs the context still current, so the painter has to go before it does.
CrowdPainter::~CrowdPainter() {
    near_.Release();
    far_.Release();
}

bool CrowdPainter::Build() {
    // Set before the compile, so a shader that fails is logged once and not compiled again at
    // every frame.
    tried_ = true;
    std::string error;
    if (!program_.Build(kVertex, ShaderProgram::kVertexColourFragment, error)) {
        Log::Debug("crowd shader: " + error + "; crowds not drawn");
        return false;
    }
    const ShaderProgram& p = program_;
    viewProjection_ = p.Uniform("uViewProjection");
    model_ = p.Uniform("uModel");
    grid_ = p.Uniform("uGrid");
    firstBlock_ = p.Uniform("uFirstBlock");
    spacing_ = p.Uniform("uSpacing");
    fill_ = p.Uniform("uFill");
    seed_ = p.Uniform("uSeed");
    time_ = p.Uniform("uTime");
    cheer_ = p.Uniform("uCheer");
    cards_ = p.Uniform("uCards");
    eyeLocal_ = p.Uniform("uEyeLocal");
    light_.Find(p);
    for (const auto& [mesh, shape] : {std::pair{&near_, Block(Figure())}, std::pair{&far_, Block(Card())}}) {
        mesh->Upload(shape.vertices.data(), shape.vertices.size() * sizeof(FigureVertex), shape.indices, sizeof(FigureVertex));
    }
    return true;
}

void CrowdPainter::SetStand(const CrowdStand& stand, const glm::mat4& model, glm::vec3 eye) {
    // Cards are turned before the model matrix applies, so the shader needs the eye in the stand's
    // own space.
    const glm::vec3 eyeLocal(glm::inverse(model) * glm::vec4(eye, 1.0f));
    glUniform3fv(eyeLocal_, 1, glm::value_ptr(eyeLocal));
    glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(model));
    glUniform2i(grid_, stand.columns, stand.rows);
    // The stand runs along z, and its rows go back along x and up along y. With spacing 0.5 along
    // and 0.8 back and a rise of 0.4, row 2, column 3 sits at (1.6, 0.8, 1.75), the half column
    // centring the figure in its seat.
    glUniform3f(spacing_, stand.spacing.x, stand.spacing.y, stand.rise);
    glUniform1f(fill_, std::clamp(stand.fill, 0.0f, 1.0f));
    // Stands built alike differ by where they stand.
    const glm::ivec2 place = glm::ivec2(glm::round(glm::vec2(model[3].x, model[3].z)));
    // The place is rounded to whole units, so equal stands that round to the same spot show the
    // same crowd, and a stand that moves far enough is reseated. Negative places wrap when cast to
    // unsigned, which is well defined.
    glUniform1ui(seed_, stand.seed ^ (static_cast<std::uint32_t>(place.x) * 73856093u) ^
                            (static_cast<std::uint32_t>(place.y) * 19349663u));
    glUniform1f(cheer_, std::clamp(stand.cheer, 0.0f, 1.0f));
    // The meshes hold no seats beyond the fourth row. One flag serves all stands, so only the
    // first such stand is named.
    if (stand.rows > kBlockRows && !warnedRows_) {
        warnedRows_ = true;
        Log::Debug("CrowdStand on " + stand.gameObject().name + " has " + std::to_string(stand.rows) +
                   " rows; the first " + std::to_string(kBlockRows) + " are drawn");
    }
}

void CrowdPainter::Draw(const std::vector<CrowdStand*>& stands, const View& view) {
    drawnFigures_ = 0;
    drawnTriangles_ = 0;
    // An empty list returns before Build, so without stands nothing is compiled.
    if (stands.empty() || (tried_ && !program_.id())) return;
    if (!tried_ && !Build()) return;
    bool started = false;
    const Mesh* bound = nullptr;
    const ViewVolume volume{view.viewProjection, view.position};
    for (const CrowdStand* stand : stands) {
        if (!stand->isActiveAndEnabled() || stand->seats() == 0) continue;
        const glm::mat4 model = stand->transform().localToWorldMatrix();
        const glm::vec3 lo = stand->boundsMin(), hi = stand->boundsMax();
        if (!volume.Sees(model, lo, hi, kFarthest)) continue;
        // A stand near the eye is drawn whole figures, one farther off cards; each block of it out
        // of the view is left out, so of a long stand beside the camera only the stretch in front
        // is sent (the farther blocks of a stand within reach stay, as the picture has them).
        const Mesh& mesh = volume.Sees(model, lo, hi, kFullFigures) ? near_ : far_;
        // Rounded up: 10 columns need 3 blocks, and the shader throws the last block's 2 spare
        // columns out of view.
        const int blocks = (stand->columns + kBlockColumns - 1) / kBlockColumns;
        const float blockLength = static_cast<float>(kBlockColumns) * stand->spacing.x;
        const auto kindOf = [&](int block) -> const Mesh* {
            // A lo.z below zero widens the block at both ends, so figures reaching past their
            // seats are not cut off at the view's edge. With lo.z -0.3 and blocks 2 long, block 1
            // spans 1.7 to 4.3, or to hi.z if that is less.
            const glm::vec3 blockLo(lo.x, lo.y, std::max(lo.z, static_cast<float>(block) * blockLength + lo.z));
            const glm::vec3 blockHi(hi.x, hi.y, std::min(hi.z, static_cast<float>(block + 1) * blockLength - lo.z));
            // Reach was settled for the whole stand above, so no limit on distance is set here.
            return volume.Sees(model, blockLo, blockHi, std::numeric_limits<float>::max()) ? &mesh : nullptr;
        };
        bool standSet = false;
        // Joins neighbouring blocks of the same kind into one run. If blocks 2 to 4 of six are in
        // view, the runs are 0-1, 2-4 and 5, and only the middle one is drawn, with first 2 and 3
        // instances.
        for (int first = 0; first < blocks;) {
            const Mesh* kind = kindOf(first);
            int end = first + 1;
            while (end < blocks && kindOf(end) == kind) ++end;
            if (kind) {
                // Set up at the first visible block, so a call that draws nothing leaves the GL
                // state alone. It must come before SetStand, because glUniform writes to the
                // program in use.
                if (!started) {
                    started = true;
                    program_.Use();
                    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
                    light_.Set(view.sun, view.position);
                    glUniform1f(time_, view.time);
                    glEnable(GL_DEPTH_TEST);
                    glDepthFunc(GL_LEQUAL);
                    glDepthMask(GL_TRUE);
                    glCullFace(GL_BACK);
                    // A mirrored view reverses the winding on screen; without the switch, culling
                    // would drop the fronts and keep the backs.
                    glFrontFace(view.mirrored ? GL_CW : GL_CCW);
                    glDisable(GL_BLEND);
                }
                // Kept from stand to stand, so the vertex array, culling and uCards change
                // together, and only when the mesh does.
                if (kind != bound) {
                    bound = kind;
                    glBindVertexArray(kind->vao);
                    // The cards show both faces.
                    if (kind == &near_) glEnable(GL_CULL_FACE);
                    else glDisable(GL_CULL_FACE);
                    glUniform1i(cards_, kind == &far_ ? 1 : 0);
                }
                if (!standSet) {
                    standSet = true;
                    SetStand(*stand, model, view.position);
                }
                // gl_InstanceID starts at 0 in every draw, so the shader has to be told where the
                // run begins.
                glUniform1i(firstBlock_, first);
                glDrawElementsInstanced(GL_TRIANGLES, kind->count, GL_UNSIGNED_SHORT, nullptr, end - first);
                // Triangles of empty seats count too, as they are sent and then thrown out of
                // view.
                drawnTriangles_ += static_cast<long>(kind->count / 3) * (end - first);
            }
            first = end;
        }
        // Adds the stand's whole seats() once any block of it was sent, not just the seats in the
        // blocks drawn.
        if (standSet) drawnFigures_ += stand->seats();
    }
    // Culling, winding and the vertex array are put back; the depth and blend settings stay as set
    // above.
    if (started) {
        glDisable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        glBindVertexArray(0);
    }
}

}  // namespace medley
