#pragma once
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Screen.h"
#include "engine/platform/RgbaImage.h"

namespace medley {

// A pixel's colour, rows counted from the top as read back.
inline glm::ivec3 PixelAt(const RgbaImage& image, int x, int y) {
    const size_t at = static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x);
    const std::uint8_t* p = &image.pixels[at * 4u];
    return {p[0], p[1], p[2]};
}

// One hidden GLES 3.0 window with no display server for the whole run, or the reason there is
// none. It is never closed: unloading the GL driver mid-run would strand the driver's own
// allocations and the leak checker would blame them on us.
struct GlWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::string failure;

    static const GlWindow& Get(glm::ivec2 size) {
        static const GlWindow made = Make(size);
        return made;
    }

private:
    static GlWindow Make(glm::ivec2 size) {
        GlWindow w;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return w.Fail("no video");
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        w.window = SDL_CreateWindow("render test", 0, 0, size.x, size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!w.window) return w.Fail("no window");
        w.context = SDL_GL_CreateContext(w.window);
        if (!w.context) return w.Fail("no GLES 3.0 context");
        return w;
    }
    GlWindow& Fail(const char* what) {
        failure = std::string(what) + ": " + SDL_GetError();
        return *this;
    }
};

// Draws into the hidden window at kSize, which is also the screen size the UI lays out for.
class RenderTest : public ::testing::Test {
public:
    static constexpr glm::ivec2 kSize{360, 640};

protected:
    void SetUp() override {
        const GlWindow& gl = GlWindow::Get(kSize);
        if (!gl.failure.empty()) GTEST_SKIP() << gl.failure;
        SDL_GL_MakeCurrent(gl.window, gl.context);
        Screen::SetSize(kSize);
    }
    void TearDown() override { Screen::Reset(); }
};

}  // namespace medley
