// The floor for the browser build's first frame: the same WebGL2 context as the game's page asks
// for, one triangle drawn with the smallest shader in the first animation frame, nothing else.
// tests/web/browser-bench.mjs loads it in the same harness as the game and divides by its time.
#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <string>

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

double firstFrameMs = -1.0;
long frames = 0;
std::string status;

GLuint Shader(GLenum kind, const char* source) {
    const GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

void Frame(void*) {
    glClearColor(0.3f, 0.5f, 0.8f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++frames;
    if (firstFrameMs < 0.0) firstFrameMs = emscripten_get_now();
}
}  // namespace

// The same report the game gives the harness, with what the floor has.
extern "C" EMSCRIPTEN_KEEPALIVE const char* medley_status() {
    status = "{\"frames\":" + std::to_string(frames) + ",\"firstFrameMs\":" + std::to_string(firstFrameMs) + "}";
    return status.c_str();
}

int main() {
    double width = 0.0, height = 0.0;
    emscripten_get_element_css_size("#canvas", &width, &height);
    const double ratio = emscripten_get_device_pixel_ratio();
    emscripten_set_canvas_element_size("#canvas", static_cast<int>(width * ratio), static_cast<int>(height * ratio));
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.alpha = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    attributes.enableExtensionsByDefault = EM_FALSE;
    const auto context = emscripten_webgl_create_context("#canvas", &attributes);
    if (context <= 0) return std::puts("no WebGL2"), 1;
    emscripten_webgl_make_context_current(context);
    const GLuint program = glCreateProgram();
    glAttachShader(program, Shader(GL_VERTEX_SHADER, kVertex));
    glAttachShader(program, Shader(GL_FRAGMENT_SHADER, kFragment));
    glLinkProgram(program);
    glUseProgram(program);
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    emscripten_set_main_loop_arg(&Frame, nullptr, 0, false);
    return 0;
}
