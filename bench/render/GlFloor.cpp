// The floor for start-up time and memory: the same SDL window and OpenGL ES 3 context as the game,
// one cleared frame presented, nothing else. With --triangle it also compiles the smallest shader
// and draws one triangle with it: what the driver alone costs before any frame with a shader in it.
#include <SDL.h>
#include <GLES3/gl3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/desktop/GlWindow.h"
#include "app/render/ShaderProgram.h"

namespace {
const char* const kVertex = R"(#version 300 es
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";
const char* const kFragment = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0, 0.5, 0.2, 1.0); }
)";
}  // namespace

int main(int argc, char** argv) {
    const bool triangle = argc > 1 && std::strcmp(argv[1], "--triangle") == 0;
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::fprintf(stderr, "no video: %s\n", SDL_GetError()), 1;
    medley::GlWindow window;
    std::string error;
    if (!window.Open("floor", {720, 1280}, SDL_WINDOW_HIDDEN, error)) return std::fprintf(stderr, "%s\n", error.c_str()), 1;
    glClearColor(0.3f, 0.5f, 0.8f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    medley::ShaderProgram program;
    GLuint vertexArray = 0;
    if (triangle) {
        if (!program.Build(kVertex, kFragment, error)) return std::fprintf(stderr, "%s\n", error.c_str()), 1;
        glGenVertexArrays(1, &vertexArray);
        glBindVertexArray(vertexArray);
        program.Use();
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    window.Swap();
    // The start-up script stops its clock on this line, as it does on the game's.
    std::puts("first frame presented");
    std::fflush(stdout);
    if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
    return 0;
}
