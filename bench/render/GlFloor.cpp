// The floor for start-up time and memory: the same SDL window and OpenGL ES 3 context as the game,
// one cleared frame presented, nothing else. With --triangle it also compiles the smallest shader
// and draws one triangle with it: what the driver alone costs before any frame with a shader in it.
// With --programs N it does that with N programs that differ only in their colour, one triangle
// each: what the driver alone costs for a game that must have N programs, however small.
#include <SDL.h>
#include <GLES3/gl3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/GlWindow.h"
#include "app/render/ShaderProgram.h"

namespace {
const char* const kVertex = R"(#version 300 es
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Each program's own source, so the driver can share nothing between them.
std::string Fragment(int index) {
    return "#version 300 es\nprecision mediump float;\nout vec4 fragColor;\nvoid main() { fragColor = vec4(1.0, 0.5, " +
           std::to_string(index % 64) + ".0 / 64.0, 1.0); }\n";
}

// 0 for the bare floor; -1 for an argument that is not one of ours.
int ProgramsAsked(int argc, char** argv) {
    if (argc == 1) return 0;
    if (argc == 2 && std::strcmp(argv[1], "--triangle") == 0) return 1;
    if (argc == 3 && std::strcmp(argv[1], "--programs") == 0) {
        char* end = nullptr;
        const long n = std::strtol(argv[2], &end, 10);
        if (*end == '\0' && n >= 1 && n <= 64) return static_cast<int>(n);
    }
    return -1;
}
}  // namespace

int main(int argc, char** argv) {
    const int programs = ProgramsAsked(argc, argv);
    if (programs < 0) return std::fprintf(stderr, "usage: medley_gl_floor [--triangle | --programs N (1 to 64)]\n"), 2;
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::fprintf(stderr, "no video: %s\n", SDL_GetError()), 1;
    medley::GlWindow window;
    std::string error;
    if (!window.Open("floor", {720, 1280}, SDL_WINDOW_HIDDEN, error)) return std::fprintf(stderr, "%s\n", error.c_str()), 1;
    glClearColor(0.3f, 0.5f, 0.8f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    std::vector<std::unique_ptr<medley::ShaderProgram>> built;
    GLuint vertexArray = 0;
    if (programs > 0) {
        glGenVertexArrays(1, &vertexArray);
        glBindVertexArray(vertexArray);
    }
    for (int i = 0; i < programs; ++i) {
        auto& program = *built.emplace_back(std::make_unique<medley::ShaderProgram>());
        if (!program.Build(kVertex, Fragment(i).c_str(), error)) return std::fprintf(stderr, "%s\n", error.c_str()), 1;
        program.Use();
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    window.Swap();
    // The start-up script stops its clock on this line, as it does on the game's.
    std::puts("first frame presented");
    std::fflush(stdout);
    built.clear();
    if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
    return 0;
}
