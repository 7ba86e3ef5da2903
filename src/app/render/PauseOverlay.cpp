/*
 * Darkens what is already in the bound framebuffer by blending one black triangle over it. Init
 * compiles and links the shaders and makes an empty vertex array; Draw sets the blend state and
 * issues three vertices. The program name doubles as the ready flag: it stays 0 after a failed
 * Init, and Draw then returns at once.
 */
#include "app/render/PauseOverlay.h"

#include <GLES3/gl3.h>

#include <string>

#include "engine/core/Log.h"

namespace medley {

namespace {
// One triangle that covers the window, made from the vertex index alone.
const char* kVertex = R"(#version 300 es
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    gl_Position = vec4(p, 0.0, 1.0);
})";
// Alpha 0.55 leaves 45% of what lies beneath: a channel at 200 ends at 90.
const char* kFragment = R"(#version 300 es
precision mediump float;
out vec4 colour;
void main() { colour = vec4(0.0, 0.0, 0.0, 0.55); })";

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char log[512] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Debug(std::string("pause overlay shader: ") + log);
    glDeleteShader(shader);
    return 0;
}
}  // namespace

PauseOverlay::~PauseOverlay() {
    if (program_) glDeleteProgram(program_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

bool PauseOverlay::Init() {
    const GLuint vs = Compile(GL_VERTEX_SHADER, kVertex), fs = Compile(GL_FRAGMENT_SHADER, kFragment);
    if (vs && fs) {
        program_ = glCreateProgram();
        glAttachShader(program_, vs);
        glAttachShader(program_, fs);
        glLinkProgram(program_);
        GLint ok = 0;
        glGetProgramiv(program_, GL_LINK_STATUS, &ok);
        if (!ok) {
            Log::Debug("pause overlay: the shader does not link");
            glDeleteProgram(program_);
            program_ = 0;
        }
    }
    // Once linked, the program no longer needs the shader objects; one still attached is only
    // marked here and goes with the program.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (program_) glGenVertexArrays(1, &vertexArray_);
    return program_ != 0;
}

void PauseOverlay::Draw(glm::ivec2 drawableSize) const {
    if (!program_ || drawableSize.x <= 0 || drawableSize.y <= 0) return;
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    // These states are not put back: after the call blending is on, and depth test and culling are
    // off.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    // The array has no attributes enabled, as the shader reads only gl_VertexID.
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace medley
