#include "app/render/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "app/render/FontAtlas.h"
#include "engine/ui/Text.h"

namespace medley {
namespace {

const char* const kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uFont;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float coverage = vUv.x < 0.0 ? 1.0 : texture(uFont, vUv).r;
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

struct Frame {
    glm::vec2 origin, right, up;  // up and right are unit vectors
    glm::vec2 size;
    glm::vec2 At(glm::vec2 local) const { return origin + right * local.x + up * local.y; }
};

Frame FrameOf(const std::array<glm::vec2, 4>& c) {
    const glm::vec2 across = c[3] - c[0], upward = c[1] - c[0];
    const float w = glm::length(across), h = glm::length(upward);
    return {c[0], w > 0.0f ? across / w : glm::vec2(1, 0), h > 0.0f ? upward / h : glm::vec2(0, 1), {w, h}};
}

}  // namespace

UiPainter::~UiPainter() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
}

bool UiPainter::Init(std::string& error) {
    if (!program_.Build(kVertex, kFragment, error)) return false;
    screenUniform_ = program_.Uniform("uScreen");
    program_.Use();
    glUniform1i(program_.Uniform("uFont"), 0);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    return true;
}

void UiPainter::AddQuad(const std::array<glm::vec2, 4>& c, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color) {
    // Corners run bottom-left, top-left, top-right, bottom-right.
    const Vertex v[4] = {{c[0], uvMin, color},
                         {c[1], {uvMin.x, uvMax.y}, color},
                         {c[2], uvMax, color},
                         {c[3], {uvMax.x, uvMin.y}, color}};
    vertices_.insert(vertices_.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
}

void UiPainter::AddTextPass(const UiDrawItem& item, glm::vec2 offset, glm::vec4 color) {
    const Text& text = *item.text;
    const Frame frame = FrameOf(item.corners);
    const float px = static_cast<float>(text.fontSize) * item.scale;
    const float s = px / FontAtlas::kBakedSize;

    std::vector<std::u32string> lines(1);
    for (const char32_t cp : FontAtlas::Decode(text.text())) {
        if (cp == U'\n') lines.emplace_back();
        else lines.back().push_back(cp);
    }
    const auto column = static_cast<int>(text.alignment) % 3;  // left, centre, right
    const auto row = static_cast<int>(text.alignment) / 3;     // upper, middle, lower
    const float lineStep = font_.lineHeight() * s;
    const float block = static_cast<float>(lines.size() - 1) * lineStep + (font_.ascent() + font_.descent()) * s;
    const float top = row == 0 ? frame.size.y : row == 1 ? 0.5f * (frame.size.y + block) : block;

    float baseline = top - font_.ascent() * s;
    for (const std::u32string& line : lines) {
        float width = 0.0f;
        for (const char32_t cp : line) width += font_.At(cp).advance * s;
        float pen = column == 0 ? 0.0f : column == 1 ? 0.5f * (frame.size.x - width) : frame.size.x - width;
        for (const char32_t cp : line) {
            const FontAtlas::Glyph& g = font_.At(cp);
            if (g.max.x > g.min.x) {
                const glm::vec2 base = glm::vec2(pen, baseline) + offset;
                const glm::vec2 lo = base + g.min * s, hi = base + g.max * s;
                AddQuad({frame.At(lo), frame.At({lo.x, hi.y}), frame.At(hi), frame.At({hi.x, lo.y})}, g.uvMin, g.uvMax,
                        color);
            }
            pen += g.advance * s;
        }
        baseline -= lineStep;
    }
}

void UiPainter::AddText(const UiDrawItem& item) {
    if (item.text->text().empty() || item.text->fontSize <= 0 || !(item.scale > 0.0f)) return;
    if (item.text->outline && item.outlineColor.w > 0.0f) {
        const float d = std::max(1.0f, 0.06f * static_cast<float>(item.text->fontSize) * item.scale);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (dx || dy) AddTextPass(item, glm::vec2(dx, dy) * d, item.outlineColor);
    }
    AddTextPass(item, glm::vec2(0.0f), item.color);
}

void UiPainter::Draw(const std::vector<UiDrawItem>& items, glm::vec2 screen) {
    vertices_.clear();
    for (const UiDrawItem& item : items) {
        if (item.color.w <= 0.0f && item.outlineColor.w <= 0.0f) continue;
        if (item.text) AddText(item);
        else if (item.image && item.color.w > 0.0f) AddQuad(item.quad, glm::vec2(-1.0f), glm::vec2(-1.0f), item.color);
    }
    if (vertices_.empty() || screen.x <= 0.0f || screen.y <= 0.0f) return;
    program_.Use();
    glUniform2f(screenUniform_, screen.x, screen.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, font_.texture());
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
}

}  // namespace medley
