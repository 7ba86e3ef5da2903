#pragma once
#include <string>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "app/render/ShaderProgram.h"
#include "engine/ui/UiDrawItem.h"

namespace medley {

class FontAtlas;

// Draws the UI list in one call: images as flat tinted quads, text from the font atlas with its
// outline drawn as offset copies underneath. Expects blending on and depth off.
class UiPainter {
public:
    explicit UiPainter(const FontAtlas& font) : font_(font) {}
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    bool Init(std::string& error);
    // screen: the size in pixels the items' corners are measured in.
    void Draw(const std::vector<UiDrawItem>& items, glm::vec2 screen);

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;  // x < 0: untextured
        glm::vec4 color;
    };
    void AddQuad(const std::array<glm::vec2, 4>& corners, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color);
    void AddText(const UiDrawItem& item);
    void AddTextPass(const UiDrawItem& item, glm::vec2 offset, glm::vec4 color);

    const FontAtlas& font_;
    ShaderProgram program_;
    GLint screenUniform_ = -1;
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<Vertex> vertices_;
};

}  // namespace medley
