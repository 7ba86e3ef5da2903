#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/platform/RgbaImage.h"

namespace medley {

class Scene;

// Draws a scene with OpenGL ES 3.0 (`#version 300 es` shaders, so the same code runs on WebGL2):
// the sky, every visible mesh renderer with its materials lit by the scene's directional light,
// particles as billboards, then the UI canvas on top, particles under it in screen space. Needs a
// current GL context; knows nothing of the window that made it.
class Renderer {
public:
    // Background: the font starts rasterising at once on another thread, no GL context needed yet.
    // Inline: it is only opened at Init and its glyphs rasterised as the frames first print them,
    // for builds without threads.
    enum class FontBake { Background, Inline };
    explicit Renderer(FontBake bake = FontBake::Background);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles shaders and builds meshes and the font atlas; false with a message on failure.
    // Needs the GL context current. The particle shader is built at the first particle drawn.
    bool Init(std::string& error);
    // The GL-free work of the next frame's UI textures (the sprites painted and made ready to
    // upload), for a loading thread while the context is still being made; never while Draw runs.
    void Prepare(const Scene& scene);
    // World: the camera's view alone, without any canvas (a shared screenshot).
    enum class Layers { All, World };

    // One frame into the current framebuffer of this size in pixels.
    void Draw(Scene& scene, glm::ivec2 drawableSize, Layers layers = Layers::All);
    // The world drawn at this share of the framebuffer's size (kept within 0.25 to 1) and
    // stretched over it, for devices whose GPU cannot fill every pixel; the UI stays sharp. 1 draws
    // straight into the framebuffer.
    void SetRenderScale(float scale);
    // Lit draw calls in the last frame, and how many mesh renderers were drawn merged in them.
    struct Counts {
        int litDraws = 0;
        size_t merged = 0;
        // Triangles sent in the last frame: unmerged shapes, merged batches, crowd figures.
        long shapeTriangles = 0, batchTriangles = 0, crowdTriangles = 0;
    };
    Counts counts() const;
    // The framebuffer's pixels, rows top first.
    RgbaImage ReadPixels(glm::ivec2 size) const;
    // The plain bold the game draws its labels with, and the rounded face of its titles and big
    // numbers, both shipped in assets/.
    static std::string FontPath();
    static std::string DisplayFontPath();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace medley
