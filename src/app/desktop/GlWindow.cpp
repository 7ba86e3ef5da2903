#include "app/desktop/GlWindow.h"

namespace medley {

GlWindow::~GlWindow() {
    if (previousFrame_) glDeleteSync(previousFrame_);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

bool GlWindow::Open(const char* title, glm::ivec2 size, Uint32 flags, std::string& error) {
    // Pinned for the rest of the process: unloading the GL driver strands the driver's own
    // allocations, which then read as our leaks.
    static const bool pinned = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)pinned;
    // The context attributes must be set before the window is made.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, SDL_WINDOW_OPENGL | flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    return true;
}

void GlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
    if (previousFrame_) {
        constexpr GLuint64 kPatienceNs = 1'000'000'000;  // a stuck driver costs a second, not the game
        glClientWaitSync(previousFrame_, GL_SYNC_FLUSH_COMMANDS_BIT, kPatienceNs);
        glDeleteSync(previousFrame_);
    }
    previousFrame_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

glm::ivec2 GlWindow::windowSize() const {
    glm::ivec2 s{0};
    if (window_) SDL_GetWindowSize(window_, &s.x, &s.y);
    return s;
}

glm::ivec2 GlWindow::drawableSize() const {
    glm::ivec2 s{0};
    if (window_) SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
    return s;
}

}  // namespace medley
