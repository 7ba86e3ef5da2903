// The floor for start-up time and memory: the same SDL window and OpenGL ES 3 context as the game,
// one cleared frame presented, nothing else.
#include <SDL.h>
#include <GLES3/gl3.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/desktop/GlWindow.h"

int main() {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::fprintf(stderr, "no video: %s\n", SDL_GetError()), 1;
    medley::GlWindow window;
    std::string error;
    if (!window.Open("floor", {720, 1280}, SDL_WINDOW_HIDDEN, error)) return std::fprintf(stderr, "%s\n", error.c_str()), 1;
    glClearColor(0.3f, 0.5f, 0.8f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    window.Swap();
    // The start-up script stops its clock on this line, as it does on the game's.
    std::puts("first frame presented");
    return 0;
}
