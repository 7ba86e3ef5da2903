/*
 * Draws one frame of a scene with OpenGL ES: the 3D world first, into a target that may be smaller
 * than the window, then the UI at full size. Draw asks Collect to sort the scene's objects into
 * lists held in State, and the passes after it only read those lists, so Collect has to run first.
 * Opaque shapes go out as streamed parts and merged batches, followed by the sky, the see-through
 * shapes and the particles. The passes share GL state and the lit program's uniforms, so their
 * order matters. Font loading starts in the constructor and is waited for in Init, which must
 * succeed before Draw does anything.
 */
#include "app/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <string>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/render/CrowdPainter.h"
#include "app/render/FontAtlas.h"
#include "app/render/GlyphSchedule.h"
#include "app/render/MaterialTable.h"
#include "app/render/MeshLibrary.h"
#include "app/render/ParticleVertex.h"
#include "app/render/ScaledWorldTarget.h"
#include "app/render/SceneLight.h"
#include "app/render/SkyPainter.h"
#include "app/render/ShaderProgram.h"
#include "app/render/ShapeStream.h"
#include "app/render/ShadowQuads.h"
#include "app/render/StaticBatches.h"
#include "app/render/UiCover.h"
#include "app/render/UiPainter.h"
#include "app/render/ViewVolume.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/DirectionalLight.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/RenderSettings.h"
#include "engine/gfx/ScenerySystem.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace medley {
namespace {

// Lighting and fog, and so the whole colour, are worked out per vertex: the shapes are flat-sided
// primitives cut along their material bands, so per-pixel work would change little on screen and is
// what a software rasteriser pays for most.
const char* const kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aSlot;
const int kSlots = 64;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uColors[kSlots];
uniform vec4 uGlows[kSlots];  // emission, and 1 in w when unlit
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFog;  // start, end, on
uniform vec3 uFogColor;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 shade = uAmbient + uLightColor * max(dot(n, uToLight), 0.0);
    float d = distance(world.xyz, uCameraPosition);
    float fog = uFog.z > 0.5 ? clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0) : 0.0;
    int slot = int(aSlot);
    vec4 base = uColors[slot];
    vec4 glow = uGlows[slot];
    vec3 color = mix(base.rgb * shade + glow.rgb, base.rgb, glow.w);
    vColor = vec4(mix(color, uFogColor, fog), base.a);
    gl_Position = uViewProjection * world;
}
)";

// Positions are already in world space when they reach the buffer, so there is no model matrix to
// apply, only the view-projection.
const char* const kParticleVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// A quad's corner at (1, 1) lies 1.41 from the middle, so the discard trims the square down to the
// circle of radius 1.
const char* const kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    if (r > 1.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * smoothstep(1.0, 0.7, r));
}
)";

constexpr int kMaxSlots = MeshLibrary::kMaxSlots;  // a shape's own
// The shader text spells its array size out as a literal, which the compiler cannot tie to the C++
// constant; this stops the build if the table is resized without the shader.
static_assert(MaterialTable::kSlots == 64, "kSlots in the lit shader");
// Shapes and merged meshes wholly beyond this are not drawn; the scene's fog ends before it.
constexpr float kFarthestDrawn = 130.0f;

// One shape to draw this frame. The pointers borrow from the scene's MeshRenderer, so an entry can
// be drawn only while the scene stays as Collect saw it.
struct DrawEntry {
    const MeshRenderer* owner;
    PrimitiveMesh mesh;
    glm::mat4 model;
    const Material* materials;
    int slots;
    bool mirrored;
    float depth;  // distance from the camera, for the see-through pass
};

// The lit shader with its uniform locations looked up once. They stay at -1 until Build succeeds,
// and OpenGL silently ignores writes to location -1.
struct LitProgram {
    ShaderProgram program;
    GLint viewProjection = -1, model = -1, normalMatrix = -1, colors = -1, glows = -1;
    SceneLight light;

    bool Build(const char* vertex, const char* fragment, std::string& error) {
        if (!program.Build(vertex, fragment, error)) return false;
        const ShaderProgram& p = program;
        viewProjection = p.Uniform("uViewProjection");
        model = p.Uniform("uModel");
        normalMatrix = p.Uniform("uNormalMatrix");
        colors = p.Uniform("uColors");
        glows = p.Uniform("uGlows");
        light.Find(p);
        return true;
    }
    // What every shape of the frame shares.
    void SetFrame(const glm::mat4& viewProjection_, glm::vec3 cameraPosition, const DirectionalLight* sun) const {
        // glUniform calls write to the program in use, so this comes before the matrix and the
        // light.
        program.Use();
        glUniformMatrix4fv(viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection_));
        light.Set(sun, cameraPosition);
    }
};

// Colour blends over what is there; the framebuffer stays opaque so read-backs and compositors
// see solid pixels.
void BlendOver() {
    glEnable(GL_BLEND);
    // Alpha has its own factors: a source alpha of 0.3 over an opaque 1.0 gives 0.3 + 0.7 = 1.0,
    // where using the colour factors for alpha too would leave 0.09 + 0.7 = 0.79.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// The camera's values for one frame, read once so every pass agrees on them. Without a camera only
// viewProjection is filled in, and only the sky is drawn.
struct SceneView {
    glm::mat4 view{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 position{0.0f}, right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
    bool viewMirrored = false;
};

}  // namespace

// Member order matters here: batches and stream are constructed from meshes, and ui and glyphs
// from the two atlases, so those must be declared before them. Members are destroyed in the
// reverse order.
struct Renderer::State {
    ShaderProgram particles;
    LitProgram lit;
    GLint particleViewProjection = -1;
    MeshLibrary meshes;
    StaticBatches batches{meshes};
    ShapeStream stream{meshes};
    FontAtlas font, display;
    UiPainter ui{font, display};
    GlyphSchedule glyphs{font, display};
    CrowdPainter crowds;
    SkyPainter sky;
    GLuint particleVao = 0, particleVbo = 0;
    ScaledWorldTarget world;
    bool ready = false;
    bool warnedNotReady = false;
    bool warnedSlots = false;
    // Set before the one attempt to build the particle shader, so a failure is logged once and not
    // repeated every frame.
    bool triedParticles = false;

    // Refilled by Collect and left in place after Draw, because counts() reads seeThrough later.
    // Clearing the vectors keeps their capacity for the next frame.
    std::vector<DrawEntry> opaque, seeThrough;
    int drawnBatches = 0;
    long batchTriangles = 0;
    std::vector<ParticleVertex> particleVertices;
    // The font rasterises while the window and context are still being made (or, without threads,
    // at Init); empty: no problem.
    // Last, so that it is waited for before the atlas it fills goes.
    std::future<std::string> fontBaked, displayBaked;

    // The names are zero unless Init got as far as creating them, so a renderer that never did
    // makes no GL call here. Otherwise the context must still be current.
    ~State() {
        if (particleVao) glDeleteVertexArrays(1, &particleVao);
        if (particleVbo) glDeleteBuffers(1, &particleVbo);
    }

    void DrawSky(const SceneView& v);
    void DrawOpaque(const Scene& scene, const SceneView& v, const DirectionalLight* sun);
    void DrawSeeThrough(const SceneView& v);
    void DrawEntries(const std::vector<DrawEntry>& entries, const SceneView& v);
    void DrawBatches(const SceneView& v);
    void DrawStream(const SceneView& v);
    void SetWorldSpace(const SceneView& v) const;
    void SetMaterials(const Material* materials, int slots) const;
    void DrawParticles(const SceneView& v);
    void DrawScenery(const Scene& scene, const SceneView& v, const DirectionalLight* sun);
    void Collect(Scene& scene, const SceneView& v, const DirectionalLight*& sun);
};

// The jobs hold references to atlases inside State, which lives on the heap behind state_, so
// their address stays the same while a job runs.
Renderer::Renderer(FontBake bake) : state_(std::make_unique<State>()) {
    // Without threads the fonts are only opened here; their glyphs come as the frames need them.
    const bool whole = bake == FontBake::Background;
    const auto job = [whole](FontAtlas& font, std::string path) {
        return [&font, path = std::move(path), whole] {
            std::string error;
            return (whole ? font.Bake(path, error) : font.Open(path, error)) ? std::string() : error;
        };
    };
    // An async job starts at once on another thread; a deferred one does not run until get() is
    // called, so its work happens inside Init on the calling thread.
    const auto policy = whole ? std::launch::async : std::launch::deferred;
    state_->fontBaked = std::async(policy, job(state_->font, FontPath()));
    state_->displayBaked = std::async(policy, job(state_->display, DisplayFontPath()));
}

std::string Renderer::FontPath() { return std::string(MEDLEY_ASSETS_DIR) + "/fonts/DejaVuSans-Bold.ttf"; }
std::string Renderer::DisplayFontPath() { return std::string(MEDLEY_ASSETS_DIR) + "/fonts/Comfortaa-Bold.ttf"; }
Renderer::~Renderer() = default;

// Stops at the first failure with error filled in and ready still false, which keeps Draw from
// touching half-made GL objects.
bool Renderer::Init(std::string& error) {
    State& s = *state_;
    if (!s.lit.Build(kLitVertex, ShaderProgram::kVertexColourFragment, error)) return false;
    for (std::future<std::string>* baked : {&s.fontBaked, &s.displayBaked})
        if (baked->valid()) {
            // get() blocks until the job has finished and leaves the future invalid. It may be
            // called only once for each future, which is why valid() is asked first.
            if (std::string problem = baked->get(); !problem.empty()) {
                error = problem;
                return false;
            }
        }
    // Uploading waits until both jobs are over, since a background job may still be writing its
    // atlas before then.
    for (FontAtlas* atlas : {&s.font, &s.display})
        if (atlas->complete() && !atlas->Upload(error)) return false;
    if (!s.ui.Init(error)) return false;
    s.meshes.Build();

    glGenVertexArrays(1, &s.particleVao);
    glGenBuffers(1, &s.particleVbo);
    glBindVertexArray(s.particleVao);
    // glVertexAttribPointer records whichever array buffer is bound when it is called, so the
    // buffer is bound first. The vertex array then remembers it, and DrawParticles only has to
    // refill the same buffer.
    glBindBuffer(GL_ARRAY_BUFFER, s.particleVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          reinterpret_cast<const void*>(offsetof(ParticleVertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          reinterpret_cast<const void*>(offsetof(ParticleVertex, color)));
    glBindVertexArray(0);
    s.ready = true;
    return true;
}

void Renderer::Prepare(const Scene& scene) {
    if (const UiSystem* ui = scene.FindSystem<UiSystem>()) state_->ui.Prepare(ui->DrawList());
}

// Walks the objects once and fills every list the passes read. Each MeshRenderer it meets is
// offered to batches, even when hidden or out of view; only shapes in view become draw entries.
// sun must come in null: the first enabled light found is kept and later ones are ignored.
void Renderer::State::Collect(Scene& scene, const SceneView& v, const DirectionalLight*& sun) {
    opaque.clear();
    seeThrough.clear();
    particleVertices.clear();
    // Shadows go into the vertex list ahead of the particles. Both are drawn in one call without
    // depth writes, so particles blend over the shadows.
    if (const ScenerySystem* scenery = scene.FindSystem<ScenerySystem>())
        AddShadowQuads(scenery->shadows(), v.position, particleVertices);
    batches.Begin();
    // Shapes out of the view (or beyond the fog) are not sent; still ones are merged all the same.
    const ViewVolume volume{v.viewProjection, v.position};
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy()) {
            // An inactive object's renderer is still offered, with no materials and marked as not
            // mergeable, so the batches hear about it in the same frame.
            if (const auto* renderer = object->GetComponent<MeshRenderer>())
                batches.Offer(*renderer, renderer->mesh, glm::mat4(1.0f), nullptr, 0, false);
            continue;
        }
        if (!sun)
            if (const auto* light = object->GetComponent<DirectionalLight>(); light && light->isActiveAndEnabled())
                sun = light;
        if (const auto* renderer = object->GetComponent<MeshRenderer>(); renderer && renderer->isDrawn()) {
            const glm::mat4 model = object->transform().localToWorldMatrix();
            const std::vector<Material>& list = renderer->materials();
            // A renderer without a list uses its single material, treated as a list of one. The
            // pointer refers to the renderer's own storage; nothing is copied.
            const Material* materials = list.empty() ? &renderer->material() : list.data();
            int slots = list.empty() ? 1 : static_cast<int>(list.size());
            if (slots > kMaxSlots) {
                if (!warnedSlots)
                    Log::Debug("MeshRenderer on " + object->name + " has " + std::to_string(slots) +
                               " materials; the first " + std::to_string(kMaxSlots) + " are drawn");
                warnedSlots = true;
                // MeshLibrary returns an empty shape for more slots than this, so without the cap
                // the object would vanish instead of losing its extra materials.
                slots = kMaxSlots;
            }
            const std::array<glm::vec3, 2> bounds = MeshLibrary::Bounds(renderer->mesh);
            // One faded material makes the whole shape see-through: alphas of 1.0 and 0.4 give a
            // lowest of 0.4. With alphas of 0 and 0, highest stays 0 and the shape is not drawn at
            // all.
            float lowest = 1.0f, highest = 0.0f;
            for (int i = 0; i < slots; ++i) {
                lowest = std::min(lowest, materials[i].color.w);
                highest = std::max(highest, materials[i].color.w);
            }
            // The determinant is the volume scale. A uniform scale of 0.001 gives about 1e-9 and
            // is kept, while a scale of (1, 1, 0) gives 0 and is dropped. A negative value means
            // the object is mirrored.
            const float det = glm::determinant(glm::mat3(model));
            // Fully faded or squashed flat: nothing to see, and no normal matrix to make.
            const bool shown = highest > 0.0f && std::abs(det) > 1e-12f;
            if (shown && volume.Sees(model, bounds[0], bounds[1], kFarthestDrawn)) {
                // Measured to the object's origin, not to its nearest surface, so a large shape is
                // sorted by where its origin lies.
                const float depth = glm::distance(glm::vec3(model[3]), v.position);
                (lowest < 1.0f ? seeThrough : opaque)
                    .push_back({renderer, renderer->mesh, model, materials, slots, det < 0.0f, depth});
            }
            // Only fully opaque shapes may merge: batches are drawn with blending off and are not
            // sorted back to front.
            batches.Offer(*renderer, renderer->mesh, model, materials, slots, shown && lowest >= 1.0f);
        } else if (const auto* hidden = object->GetComponent<MeshRenderer>()) {
            batches.Offer(*hidden, hidden->mesh, glm::mat4(1.0f), nullptr, 0, false);
        }
        // Under a canvas an effect flies in screen pixels; the UI pass draws it.
        if (const auto* effect = object->GetComponent<ParticleEffect>();
            effect && effect->isActiveAndEnabled() && !object->GetComponentInParent<Canvas>()) {
            // Builds a square facing the camera from the camera's right and up directions. A
            // particle of size 2 has half = 1, so corner (1, -1) lands at centre + right - up.
            for (const ParticleEffect::Particle& p : effect->particles()) {
                const glm::vec3 centre = effect->WorldPosition(p);
                const float half = 0.5f * p.size;
                const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
                ParticleVertex q[4];
                for (int i = 0; i < 4; ++i)
                    q[i] = {centre + (v.right * corners[i].x + v.up * corners[i].y) * half, corners[i], p.colour};
                // Two triangles, 0-1-2 and 0-2-3, written out as six vertices because the particle
                // draw uses no index buffer.
                particleVertices.insert(particleVertices.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
            }
        }
    }
    // End comes before Merged is asked, and merged shapes leave the opaque list before the stream
    // is filled; otherwise they would be drawn twice, once in the batch and once on their own.
    batches.End(v.position, v.forward);
    std::erase_if(opaque, [&](const DrawEntry& e) { return batches.Merged(e.owner); });
    // Nearest first: what lies behind then fails the depth test before it is shaded.
    std::stable_sort(opaque.begin(), opaque.end(), [](const DrawEntry& a, const DrawEntry& b) { return a.depth < b.depth; });
    stream.Clear();
    for (const DrawEntry& e : opaque) stream.Add(e.mesh, e.model, e.materials, e.slots);
    // Farthest first, since blending mixes each shape with what is already in the framebuffer
    // behind it.
    std::sort(seeThrough.begin(), seeThrough.end(),
              [](const DrawEntry& a, const DrawEntry& b) { return a.depth > b.depth; });
}

// Sets all the depth and blend state it needs, because without a camera it runs with no opaque
// pass before it. Depth writes are off so the sky cannot hide what is drawn later.
void Renderer::State::DrawSky(const SceneView& v) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    sky.Draw(ui, RenderSettings::skybox, glm::inverse(v.viewProjection));
    glDepthMask(GL_TRUE);
}

void Renderer::State::DrawEntries(const std::vector<DrawEntry>& entries, const SceneView& v) {
    // The mesh starts at -1, which matches no shape, so the first entry is always bound. After
    // that, neighbours with the same shape and slot count share the binding.
    int boundMesh = -1, boundSlots = 0;
    for (const DrawEntry& e : entries) {
        if (static_cast<int>(e.mesh) != boundMesh || e.slots != boundSlots) {
            meshes.Bind(e.mesh, e.slots);
            boundMesh = static_cast<int>(e.mesh);
            boundSlots = e.slots;
        }
        // The camera's mirror and the object's own each flip which winding faces the eye.
        glFrontFace(e.mirrored != v.viewMirrored ? GL_CW : GL_CCW);
        // The inverse transpose keeps normals at right angles to stretched surfaces: with x
        // doubled, the slope normal (1, 1, 0) becomes (0.5, 1, 0), not (2, 1, 0). Collect has
        // already dropped the flat models that have no inverse.
        const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(e.model));
        glUniformMatrix4fv(lit.model, 1, GL_FALSE, glm::value_ptr(e.model));
        glUniformMatrix3fv(lit.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        SetMaterials(e.materials, e.slots);
        meshes.DrawBound();
    }
}

// Writes the first slots entries of both uniform arrays, and the lit program must be in use. The
// count may not exceed MaterialTable::kSlots, the size of the local arrays. Later entries keep the
// values of an earlier draw, so a mesh may only name slots below this count.
void Renderer::State::SetMaterials(const Material* materials, int slots) const {
    std::array<glm::vec4, MaterialTable::kSlots> colors, glows;
    for (int i = 0; i < slots; ++i) {
        colors[static_cast<size_t>(i)] = materials[i].color;
        glows[static_cast<size_t>(i)] = glm::vec4(materials[i].emission, materials[i].unlit ? 1.0f : 0.0f);
    }
    glUniform4fv(lit.colors, slots, glm::value_ptr(colors[0]));
    glUniform4fv(lit.glows, slots, glm::value_ptr(glows[0]));
}

// Uniforms keep their values between draws, so the model matrix of the last see-through shape
// would still apply here. Both callers set this themselves because either may return early with
// nothing to draw, and the crowds are drawn between them.
void Renderer::State::SetWorldSpace(const SceneView& v) const {
    const glm::mat4 identity(1.0f);
    const glm::mat3 identity3(1.0f);
    glUniformMatrix4fv(lit.model, 1, GL_FALSE, glm::value_ptr(identity));
    glUniformMatrix3fv(lit.normalMatrix, 1, GL_FALSE, glm::value_ptr(identity3));
    // The shapes' own mirrors are in their winding already.
    glFrontFace(v.viewMirrored ? GL_CW : GL_CCW);
}

void Renderer::State::DrawStream(const SceneView& v) {
    if (stream.parts().empty()) return;
    stream.Upload();
    SetWorldSpace(v);
    for (const ShapeStream::Part& part : stream.parts()) {
        // A vertex's slot is an entry in its own part's table, so the materials must be changed
        // before each part is drawn.
        SetMaterials(part.table.materials().data(), static_cast<int>(part.table.materials().size()));
        stream.DrawPart(part);
    }
}

void Renderer::State::DrawBatches(const SceneView& v) {
    // Reset before the early return, so that counts() does not report an earlier frame's batches
    // when there are none now.
    drawnBatches = 0;
    batchTriangles = 0;
    if (batches.batches().empty()) return;
    // Merged vertices are in world space already.
    SetWorldSpace(v);
    const ViewVolume volume{v.viewProjection, v.position};
    for (const StaticBatches::Batch& b : batches.batches()) {
        if (!volume.Sees(b.lo, b.hi, kFarthestDrawn)) continue;
        ++drawnBatches;
        batchTriangles += b.count / 3;
        SetMaterials(b.materials.data(), b.slots);
        glBindVertexArray(b.vao);
        // Merged meshes use 32-bit indices, as one batch may hold more than the 65,536 vertices a
        // 16-bit index can reach.
        glDrawElements(GL_TRIANGLES, b.count, GL_UNSIGNED_INT, nullptr);
    }
}

void Renderer::State::DrawOpaque(const Scene& scene, const SceneView& v, const DirectionalLight* sun) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    lit.SetFrame(v.viewProjection, v.position, sun);
    DrawStream(v);
    // The crowds before the stands they sit on, so the steps behind them fail the depth test.
    DrawScenery(scene, v, sun);
    // The crowds may leave another program and other culling state behind. The frame's uniforms
    // belong to the lit program and survive the switch, so SetFrame is not needed again.
    lit.program.Use();
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    DrawBatches(v);
    // DrawParticles sets neither culling nor winding, and under a mirrored view its quads would
    // face the wrong way and disappear if culling stayed on.
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

void Renderer::State::DrawSeeThrough(const SceneView& v) {
    if (seeThrough.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    BlendOver();
    // The shapes are still tested against the opaque depth but write none of their own, so one
    // see-through shape does not cut holes in another.
    glDepthMask(GL_FALSE);
    lit.program.Use();  // its uniforms stay as the opaque pass set them
    DrawEntries(seeThrough, v);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

void Renderer::State::DrawParticles(const SceneView& v) {
    if (particleVertices.empty()) return;
    // Built on the first particle or shadow rather than at start-up, where the driver's memory
    // and time are scarcer.
    if (!triedParticles) {
        triedParticles = true;
        std::string error;
        if (particles.Build(kParticleVertex, kParticleFragment, error))
            particleViewProjection = particles.Uniform("uViewProjection");
        else
            Log::Debug("particle shader: " + error + "; particles not drawn");
    }
    if (!particles.id()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    BlendOver();
    particles.Use();
    glUniformMatrix4fv(particleViewProjection, 1, GL_FALSE, glm::value_ptr(v.viewProjection));
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    // Replaces the buffer's whole storage each frame, which lets the driver hand out fresh memory
    // instead of waiting for a draw that still reads the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleVertices.size() * sizeof(ParticleVertex)),
                 particleVertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices.size()));
    glDepthMask(GL_TRUE);
}

void Renderer::State::DrawScenery(const Scene& scene, const SceneView& v, const DirectionalLight* sun) {
    const ScenerySystem* scenery = scene.FindSystem<ScenerySystem>();
    if (!scenery) return;
    // Wraps the clock every hour, so 7205.5 seconds becomes 5.5. Near 3600 a float still resolves
    // about 0.00024 seconds; after a full day it would be down to steps of about 0.008.
    const auto time = static_cast<float>(std::fmod(Time::time(), 3600.0));
    crowds.Draw(scenery->crowds(), {v.viewProjection, v.position, sun, time, v.viewMirrored});
}

// Affects only the world, drawn between world.Begin and world.End; the UI comes after End and is
// not scaled.
void Renderer::SetRenderScale(float scale) {
    state_->world.SetScale(scale);
}

void Renderer::Draw(Scene& scene, glm::ivec2 drawableSize, Layers layers) {
    State& s = *state_;
    if (!s.ready) {
        if (!s.warnedNotReady) Log::Debug("Renderer::Draw before a successful Init: nothing drawn");
        s.warnedNotReady = true;
        return;
    }
    if (drawableSize.x <= 0 || drawableSize.y <= 0) {
        Log::Debug("Renderer::Draw: empty drawable size, nothing drawn");
        return;
    }
    // When only the world is wanted, the item list stays empty, so no strip counts as covered and
    // every row of the world is drawn.
    const UiSystem* ui = layers == Layers::All ? scene.FindSystem<UiSystem>() : nullptr;
    const std::vector<UiDrawItem> uiItems = ui ? ui->DrawList() : std::vector<UiDrawItem>();
    const glm::ivec2 worldSize = s.world.Begin(drawableSize);
    glViewport(0, 0, worldSize.x, worldSize.y);
    // The clear obeys the masks, which the last frame (or the front-end) may have left off.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The world under the UI's solid bottom strip is never seen: its rows are not shaded. A scaled
    // world keeps one row more, which the stretch to full size samples across.
    const glm::vec2 screen = Screen::size();
    if (const float covered = screen.y > 0.0f ? UiCover::BottomRows(uiItems, screen) / screen.y : 0.0f; covered > 0.0f) {
        // Rounded down, so a partly covered row is still drawn. With a screen 720 high and a strip
        // of 180, covered is 0.25: a full-size world of 1080 rows skips 270, and one scaled to 540
        // skips 135 - 1 = 134.
        const int rows = static_cast<int>(std::floor(covered * static_cast<float>(worldSize.y))) -
                         (worldSize == drawableSize ? 0 : 1);
        if (rows > 0) {
            glEnable(GL_SCISSOR_TEST);
            // Scissor rows count from the bottom, so the box starts just above the strip. It is
            // set after the clear, which therefore still reaches every row.
            glScissor(0, rows, worldSize.x, std::max(worldSize.y - rows, 0));
        }
    }

    SceneView v;
    const Camera* camera = Camera::main();
    if (camera) {
        const Transform& t = camera->transform();
        v.view = camera->ViewMatrix();
        v.viewProjection = camera->ProjectionMatrix() * v.view;
        v.position = t.position();
        v.right = t.right();
        v.up = t.up();
        v.forward = t.forward();
        // A plain rotation has determinant 1 and a flip of one axis makes it -1. The passes then
        // swap the front-face winding, or culling would remove the visible sides.
        v.viewMirrored = glm::determinant(glm::mat3(v.view)) < 0.0f;
    } else {
        v.viewProjection = glm::perspective(glm::radians(60.0f), Camera::aspect(), 0.3f, 1000.0f);
    }

    if (camera) {
        const DirectionalLight* sun = nullptr;
        s.Collect(scene, v, sun);
        s.DrawOpaque(scene, v, sun);
        // The sky goes after the opaque shapes but before the see-through ones: those write no
        // depth, so a sky drawn later could paint over them.
        s.DrawSky(v);
        s.DrawSeeThrough(v);
        s.DrawParticles(v);
    } else {
        s.DrawSky(v);
    }
    // The scissor must be off before End, or stretching the world over the window would be clipped
    // to the world's box.
    glDisable(GL_SCISSOR_TEST);
    s.world.End(drawableSize);
    if (ui) {
        s.glyphs.BeforeDraw(uiItems);
        // The UI ignores the world's depth, so its items simply cover one another in the order
        // they are drawn.
        glDisable(GL_DEPTH_TEST);
        BlendOver();
        s.ui.Draw(uiItems, screen);
    }
    // Leaves no vertex array bound, since a later element buffer binding would otherwise be
    // recorded into it.
    glBindVertexArray(0);
}

// Describes the lists left by the last collected frame. Draw calls are stream parts, plus one for
// each see-through shape, plus drawn batches: 2 parts, 3 shapes and 4 batches make 9. Crowds add
// only to the triangle figures.
Renderer::Counts Renderer::counts() const {
    State& s = *state_;
    long shapeTriangles = s.stream.triangles();
    for (const DrawEntry& e : s.seeThrough)
        shapeTriangles += static_cast<long>(s.meshes.ShapeOf(e.mesh, e.slots).indices.size() / 3);
    return {static_cast<int>(s.stream.parts().size() + s.seeThrough.size()) + s.drawnBatches, s.batches.merged(),
            shapeTriangles, s.batchTriangles, s.crowds.drawnTriangles()};
}

// Reads from the framebuffer bound at the time and returns tightly packed RGBA rows, top row
// first. An empty size gives an empty image.
RgbaImage Renderer::ReadPixels(glm::ivec2 size) const {
    RgbaImage image;
    if (size.x <= 0 || size.y <= 0) {
        Log::Debug("Renderer::ReadPixels: empty size, no pixels");
        return image;
    }
    image.width = size.x;
    image.height = size.y;
    const auto row = static_cast<size_t>(size.x) * 4u;
    std::vector<std::uint8_t> bottomUp(row * static_cast<size_t>(size.y));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.pixels.resize(bottomUp.size());
    // OpenGL hands rows back bottom first, so they are copied in reverse: for a height of 3,
    // output row 0 comes from row 2 of the read-back.
    for (int y = 0; y < size.y; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(size.y - 1 - y)), row,
                    image.pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
    return image;
}

}  // namespace medley
