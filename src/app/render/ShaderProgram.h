#pragma once
#include <string>

#include <GLES3/gl3.h>

namespace medley {

// One linked vertex + fragment program. Attribute locations are fixed in the sources with
// `layout(location = N)`, so nothing is bound by name.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False with the compiler's or linker's message in error.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const { glUseProgram(id_); }
    // -1 (which GL ignores on upload) for a name the program does not use.
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    GLuint id() const { return id_; }

    // The fragment stage of programs whose vertices carry their finished colour (lit shapes, the crowd).
    static constexpr const char* kVertexColourFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

private:
    GLuint id_ = 0;
};

}  // namespace medley
