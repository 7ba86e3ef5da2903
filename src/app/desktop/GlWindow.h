#pragma once
#include <string>

#include <GLES3/gl3.h>
#include <SDL.h>
#include <glm/glm.hpp>

namespace medley {

// An SDL window with a current OpenGL ES 3.0 context.
class GlWindow {
public:
    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // flags are SDL window flags on top of SDL_WINDOW_OPENGL. False with a message on failure.
    bool Open(const char* title, glm::ivec2 size, Uint32 flags, std::string& error);

    SDL_Window* window() const { return window_; }
    glm::ivec2 windowSize() const;
    glm::ivec2 drawableSize() const;
    // Presents the frame, then waits until the driver has finished the one before it: a software
    // rasteriser that falls behind would otherwise queue up frames, each holding megabytes.
    void Swap();

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GLsync previousFrame_ = nullptr;
};

}  // namespace medley
