#include "app/render/UiPainter.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "app/render/FontAtlas.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace medley {
namespace {

// Positions are pixels from the bottom left corner: at a width of 800, x = 600 becomes 600 / 800 *
// 2 - 1 = 0.5 in clip space.
const char* const kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
uniform float uDepth;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, uDepth, 1.0);
}
)";

// Out premultiplied: sprite texels come premultiplied, the font's red channel is coverage.
// Sampled outside any branch so the mipmap level is well defined at every pixel. Untextured
// vertices carry u = -1: a picture's u interpolated at its left edge may come out a hair below 0.
const char* const kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
uniform bool uRgba;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    vec4 texel = vUv.x < -0.5 ? vec4(1.0) : uRgba ? t : vec4(t.r);
    fragColor = vec4(vColor.rgb, 1.0) * texel * vColor.a;
}
)";

// Flat rectangles, most of the UI's pixels, without the texture fetch, the dearest thing a
// software rasteriser does here.
const char* const kFlatFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb * vColor.a, vColor.a); }
)";

constexpr glm::vec2 kFlat{-1.0f};
constexpr int kDiscTexels = 32;
// Text at least this large draws its outline from the atlas, whose outline reaches a fixed share of
// the glyph: smaller print's outline is held at a whole pixel, wider than the baked one.
constexpr float kBakedOutlineFrom = FontAtlas::kBakedSize / FontAtlas::kOutlineWidth;
// Up to this many texels a pixel, a bilinear tap from the full-size picture reaches every texel
// and keeps it as sharp as the mip chain would: the blend of levels costs twice the fetches and
// the level's choice at every pixel.
constexpr float kBilinearUpTo = 1.6f;

// White, opaque to 0.7 of its radius and fading out to the rim (as the world's particles are).
Texture::Levels SoftDisc() {
    std::vector<std::uint8_t> texels;
    texels.reserve(kDiscTexels * kDiscTexels * 4);
    for (int y = 0; y < kDiscTexels; ++y)
        for (int x = 0; x < kDiscTexels; ++x) {
            const glm::vec2 p = (glm::vec2(x, y) + 0.5f) / (0.5f * kDiscTexels) - 1.0f;
            const float t = std::clamp((1.0f - glm::length(p)) / 0.3f, 0.0f, 1.0f);
            // Smoothstep eases the fade at both ends: at radius 0.85, t is about 0.5 and the alpha
            // about 128.
            const auto a = static_cast<std::uint8_t>(std::lround(255.0f * t * t * (3.0f - 2.0f * t)));
            texels.insert(texels.end(), {a, a, a, a});  // premultiplied
        }
    return Texture::MakeLevels(std::move(texels), glm::ivec2(kDiscTexels), Texture::Format::Rgba);
}

struct Frame {
    glm::vec2 origin, right, up;  // up and right are unit vectors
    glm::vec2 size;
    glm::vec2 At(glm::vec2 local) const { return origin + right * local.x + up * local.y; }
};

// Takes corners in the order of AddQuad and leaves out the third, as the other three fix a
// rectangle. A side of zero length gets a default axis instead of a division by zero.
Frame FrameOf(const std::array<glm::vec2, 4>& c) {
    const glm::vec2 across = c[3] - c[0], upward = c[1] - c[0];
    const float w = glm::length(across), h = glm::length(upward);
    return {c[0], w > 0.0f ? across / w : glm::vec2(1, 0), h > 0.0f ? upward / h : glm::vec2(0, 1), {w, h}};
}

// Where a ray from the centre of the unit square at this angle leaves it.
glm::vec2 SquareEdge(float degrees) {
    const float a = glm::radians(degrees);
    const glm::vec2 d(std::cos(a), std::sin(a));
    // Dividing by the larger component stretches the unit direction to the side it meets: 45
    // degrees gives (0.71, 0.71) * 0.71, which lands on the corner (1, 1).
    return glm::vec2(0.5f) + d * (0.5f / std::max(std::abs(d.x), std::abs(d.y)));
}

}  // namespace

// Replaces the whole vertex buffer and leaves the program and vertex array bound. Callers still
// choose the texture and uRgba, and unbind the array when done.
void UiPainter::Bind(const std::vector<Vertex>& vertices, glm::vec2 screen, float depth) const {
    program_.Use();
    glUniform2f(screenUniform_, screen.x, screen.y);
    glUniform1f(depthUniform_, depth);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
}

void UiPainter::DrawTriangles(const std::vector<Vertex>& triangles, glm::vec2 screen, float depth) {
    if (triangles.empty() || screen.x <= 0.0f || screen.y <= 0.0f) return;
    Bind(triangles, screen, depth);
    if (flat_.id()) {
        flat_.Use();
        glUniform2f(flatScreen_, screen.x, screen.y);
        glUniform1f(flatDepth_, depth);
    } else {
        // Untextured vertices take nothing from it, but the sampler must have one.
        glBindTexture(GL_TEXTURE_2D, font_.texture());
        glUniform1i(rgbaUniform_, 0);
    }
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size()));
    glBindVertexArray(0);
}

UiPainter::~UiPainter() {
    if (bilinear_) glDeleteSamplers(1, &bilinear_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
}

bool UiPainter::Init(std::string& error) {
    if (!program_.Build(kVertex, kFragment, error)) return false;
    screenUniform_ = program_.Uniform("uScreen");
    rgbaUniform_ = program_.Uniform("uRgba");
    depthUniform_ = program_.Uniform("uDepth");
    program_.Use();
    glUniform1i(program_.Uniform("uTexture"), 0);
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
    glGenSamplers(1, &bilinear_);
    glSamplerParameteri(bilinear_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(bilinear_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(bilinear_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(bilinear_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return disc_.Upload(SoftDisc(), error);
}

Texture::Levels UiPainter::LevelsOf(const Sprite& sprite) {
    std::vector<std::uint8_t> premultiplied = sprite.pixels();
    // Works on a copy, so the sprite's own pixels stay as they are. Adding 127 rounds to the
    // nearest: 201 at alpha 128 is 25728 / 255 = 100.9 and becomes 101, where plain division would
    // give 100.
    for (size_t i = 0; i + 3 < premultiplied.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            premultiplied[i + c] = static_cast<std::uint8_t>((premultiplied[i + c] * premultiplied[i + 3] + 127) / 255);
    return Texture::MakeLevels(std::move(premultiplied), sprite.size(), Texture::Format::Rgba);
}

// Reads sprites_ and writes prepared_, both of which Draw changes, so the two must not overlap. A
// sprite that already has a cache entry is passed over.
void UiPainter::Prepare(const std::vector<UiDrawItem>& items) {
    for (const UiDrawItem& item : items) {
        const std::shared_ptr<const Sprite>* sprite = item.image ? &item.image->sprite()
                                                    : item.particles ? &item.particles->sprite : nullptr;
        if (sprite && *sprite && (*sprite)->hasPixels() && !sprites_.contains(sprite->get()))
            prepared_.try_emplace(sprite->get(), Prepared{*sprite, LevelsOf(**sprite)});
    }
}

GLuint UiPainter::TextureOf(const std::shared_ptr<const Sprite>& sprite) {
    auto [it, fresh] = sprites_.try_emplace(sprite.get());
    SpriteTexture& cached = it->second;
    if (!fresh && cached.owner.lock() == sprite) return cached.usable ? cached.texture.id() : 0;
    cached.owner = sprite;
    const std::vector<std::uint8_t>& pixels = sprite->pixels();
    cached.clear = true;
    for (size_t i = 3; i < pixels.size() && cached.clear; i += 4) cached.clear = pixels[i] == 0;
    cached.cells = SpriteSlices::Of(*sprite);
    const auto prepared = prepared_.find(sprite.get());
    const bool ready = prepared != prepared_.end() && prepared->second.owner.lock() == sprite;
    std::string error;
    cached.usable = cached.texture.Upload(ready ? prepared->second.levels : LevelsOf(*sprite), error);
    if (!cached.usable) Log::Debug("UI sprite " + sprite->name() + ": " + error + "; drawn as a flat rectangle");
    // The texture holds them now; a painted sprite paints again if it is ever needed again.
    if (prepared != prepared_.end()) prepared_.erase(prepared);
    if (cached.usable) sprite->Release();
    return cached.usable ? cached.texture.id() : 0;
}

bool UiPainter::IsClear(const Sprite* sprite) const {
    const auto it = sprites_.find(sprite);
    return it != sprites_.end() && it->second.clear;
}

const std::array<SpriteSlices::Cell, 9>& UiPainter::CellsOf(const Sprite* sprite) const {
    static const std::array<SpriteSlices::Cell, 9> textured{};
    const auto it = sprites_.find(sprite);
    return it != sprites_.end() ? it->second.cells : textured;
}

bool UiPainter::NeedsMipmaps(glm::vec2 texels, const std::array<glm::vec2, 4>& corners) {
    const glm::vec2 pixels(glm::length(corners[3] - corners[0]), glm::length(corners[1] - corners[0]));
    return glm::any(glm::greaterThan(glm::abs(texels), kBilinearUpTo * pixels));
}

void UiPainter::UseTexture(GLuint texture, bool rgba, bool blend, bool mipmapped) {
    state_ = {texture, rgba, blend, mipmapped && texture != 0};
}

void UiPainter::AddQuad(const std::array<glm::vec2, 4>& c, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color) {
    // Corners run bottom-left, top-left, top-right, bottom-right.
    const Vertex v[4] = {{c[0], uvMin, color},
                         {c[1], {uvMin.x, uvMax.y}, color},
                         {c[2], uvMax, color},
                         {c[3], {uvMax.x, uvMin.y}, color}};
    const Vertex triangles[6] = {v[0], v[1], v[2], v[0], v[2], v[3]};
    Emit(triangles, 6);
}

void UiPainter::AddImage(const UiDrawItem& item) {
    const Image& image = *item.image;
    const std::shared_ptr<const Sprite>& sprite = image.sprite();
    const GLuint texture = sprite && sprite->hasPixels() ? TextureOf(sprite) : 0;
    // A picture with nothing in it would still be sampled at every pixel it covers.
    if (texture && IsClear(sprite.get())) return;
    if (texture && image.type == Image::Type::Sliced && sprite->isSliced()) return AddSliced(item, *sprite, texture);
    const bool radial = image.type == Image::Type::Filled && image.fillMethod == Image::FillMethod::Radial360;
    const bool mipmapped =
        radial || (texture && NeedsMipmaps((item.uvMax - item.uvMin) * glm::vec2(sprite->size()), item.quad));
    UseTexture(texture, true, texture != 0 || item.color.w < 1.0f, mipmapped);
    if (radial)
        AddRadial(item, texture != 0);
    else if (texture)
        AddQuad(item.quad, item.uvMin, item.uvMax, item.color);
    else
        AddQuad(item.quad, kFlat, kFlat, item.color);
}

void UiPainter::AddSliced(const UiDrawItem& item, const Sprite& sprite, GLuint texture) {
    const Frame f = FrameOf(item.quad);
    const glm::vec2 texels(sprite.size());
    const glm::vec4 b = sprite.border();  // left, bottom, right, top in sprite pixels
    glm::vec4 e = b * item.scale;         // the same on screen
    // A rectangle narrower than its two borders shrinks them alike rather than overlap them.
    if (e.x + e.z > f.size.x) e *= glm::vec4(f.size.x / (e.x + e.z), 1.0f, f.size.x / (e.x + e.z), 1.0f);
    if (e.y + e.w > f.size.y) e *= glm::vec4(1.0f, f.size.y / (e.y + e.w), 1.0f, f.size.y / (e.y + e.w));
    const float xs[4] = {0.0f, e.x, f.size.x - e.z, f.size.x};
    const float ys[4] = {0.0f, e.y, f.size.y - e.w, f.size.y};
    const float us[4] = {0.0f, b.x / texels.x, 1.0f - b.z / texels.x, 1.0f};
    const float vs[4] = {0.0f, b.y / texels.y, 1.0f - b.w / texels.y, 1.0f};
    const auto uv = [&](int i, int j) { return glm::mix(item.uvMin, item.uvMax, glm::vec2(us[i], vs[j])); };
    // A sprite cut to part of itself (uvMin..uvMax short of 0..1) keeps every cell textured.
    const bool whole = item.uvMin == glm::vec2(0.0f) && item.uvMax == glm::vec2(1.0f);
    const std::array<SpriteSlices::Cell, 9>& cells = CellsOf(&sprite);
    // The cells do not overlap, so they may go in any order: the opaque flat ones, the blended
    // flat ones, the textured ones, each a run.
    for (const int pass : {0, 1, 2})
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                if (!(xs[i + 1] > xs[i]) || !(ys[j + 1] > ys[j])) continue;
                const SpriteSlices::Cell& cell = cells[static_cast<size_t>(i + 3 * j)];
                const SpriteSlices::Kind kind = whole ? cell.kind : SpriteSlices::Kind::Textured;
                if (kind == SpriteSlices::Kind::Clear) continue;
                const glm::vec4 colour = kind == SpriteSlices::Kind::Plain ? item.color * cell.colour : item.color;
                const int wanted = kind == SpriteSlices::Kind::Textured ? 2 : colour.w >= 1.0f ? 0 : 1;
                if (pass != wanted) continue;
                const std::array<glm::vec2, 4> corners{f.At({xs[i], ys[j]}), f.At({xs[i], ys[j + 1]}),
                                                       f.At({xs[i + 1], ys[j + 1]}), f.At({xs[i + 1], ys[j]})};
                if (kind == SpriteSlices::Kind::Textured)
                    UseTexture(texture, true, true, NeedsMipmaps((uv(i + 1, j + 1) - uv(i, j)) * texels, corners));
                else
                    UseTexture(0, true, pass == 1);
                if (kind == SpriteSlices::Kind::Textured) AddQuad(corners, uv(i, j), uv(i + 1, j + 1), colour);
                else AddQuad(corners, kFlat, kFlat, colour);
            }
}

void UiPainter::AddRadial(const UiDrawItem& item, bool textured) {
    const Image& image = *item.image;
    const std::array<glm::vec2, 4>& c = item.quad;
    const auto at = [&](glm::vec2 n) {
        return Vertex{c[0] + (c[3] - c[0]) * n.x + (c[1] - c[0]) * n.y,
                      textured ? glm::mix(item.uvMin, item.uvMax, n) : kFlat, item.color};
    };
    // Angles in the unit square, counter-clockwise from the right; origins bottom, right, top, left.
    constexpr float kOriginDegrees[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = kOriginDegrees[image.fillOrigin >= 0 && image.fillOrigin < 4 ? image.fillOrigin : 0];
    const float turn = image.fillClockwise ? -1.0f : 1.0f;
    const float sweep = 360.0f * image.fillAmount();
    // The fan's rim follows the square's edge, so it bends at every corner the sweep passes.
    std::vector<float> steps{0.0f, sweep};
    for (const float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        const float d = std::fmod(turn * (corner - start) + 720.0f, 360.0f);
        if (d > 0.0f && d < sweep) steps.push_back(d);
    }
    std::sort(steps.begin(), steps.end());
    const Vertex centre = at(glm::vec2(0.5f));
    fan_.clear();
    for (size_t k = 0; k + 1 < steps.size(); ++k)
        fan_.insert(fan_.end(), {centre, at(SquareEdge(start + turn * steps[k])), at(SquareEdge(start + turn * steps[k + 1]))});
    Emit(fan_.data(), fan_.size());
}

const FontAtlas& UiPainter::FontOf(const Text& text) const {
    return text.face == Text::Face::Display ? display_ : font_;
}

void UiPainter::AddTextPass(const UiDrawItem& item, glm::vec2 offset, glm::vec4 color, bool outline) {
    const Text& text = *item.text;
    const FontAtlas& font = FontOf(text);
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
    const float lineStep = font.lineHeight() * s;
    const float block = static_cast<float>(lines.size() - 1) * lineStep + (font.ascent() + font.descent()) * s;
    const float top = row == 0 ? frame.size.y : row == 1 ? 0.5f * (frame.size.y + block) : block;

    float baseline = top - font.ascent() * s;
    for (const std::u32string& line : lines) {
        const float width = font.Width(line) * s;
        float pen = column == 0 ? 0.0f : column == 1 ? 0.5f * (frame.size.x - width) : frame.size.x - width;
        for (const char32_t cp : line) {
            const FontAtlas::Glyph& g = font.At(cp);
            if (g.max.x > g.min.x) {
                const glm::vec2 base = glm::vec2(pen, baseline) + offset;
                const glm::vec2 lo = base + (outline ? g.outlineMin : g.min) * s;
                const glm::vec2 hi = base + (outline ? g.outlineMax : g.max) * s;
                AddQuad({frame.At(lo), frame.At({lo.x, hi.y}), frame.At(hi), frame.At({hi.x, lo.y})},
                        outline ? g.outlineUvMin : g.uvMin, outline ? g.outlineUvMax : g.uvMax, color);
            }
            pen += g.advance * s;
        }
        baseline -= lineStep;
    }
}

void UiPainter::AddText(const UiDrawItem& item) {
    if (item.text->text().empty() || item.text->fontSize <= 0 || !(item.scale > 0.0f)) return;
    const FontAtlas& font = FontOf(*item.text);
    const float px = static_cast<float>(item.text->fontSize) * item.scale;
    UseTexture(font.texture(), false, true, FontAtlas::kBakedSize > kBilinearUpTo * px);
    if (item.text->outline && item.outlineColor.w > 0.0f) {
        // The outline reaches a fixed share of the size, and at least a pixel: the baked outline (one
        // pass rather than eight copies) where that share is a pixel or more.
        if (px >= kBakedOutlineFrom && font.Outlined(FontAtlas::Decode(item.text->text()))) {
            AddTextPass(item, glm::vec2(0.0f), item.outlineColor, true);
        } else {
            const float d = std::max(1.0f, FontAtlas::kOutlineWidth / FontAtlas::kBakedSize * px);
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (dx || dy) AddTextPass(item, glm::vec2(dx, dy) * d, item.outlineColor, false);
        }
    }
    AddTextPass(item, glm::vec2(0.0f), item.color, false);
}

void UiPainter::AddParticles(const UiDrawItem& item) {
    const ParticleEffect& effect = *item.particles;
    const GLuint picture = effect.sprite && effect.sprite->hasPixels() ? TextureOf(effect.sprite) : 0;
    UseTexture(picture ? picture : disc_.id(), true);
    for (const ParticleEffect::Particle& p : effect.particles()) {
        // The effect's position is taken directly as screen pixels, and the square stays upright
        // whatever the angle of the item.
        const glm::vec2 c(effect.WorldPosition(p));
        const float h = 0.5f * p.size * item.scale;
        AddQuad({c + glm::vec2(-h, -h), c + glm::vec2(-h, h), c + glm::vec2(h, h), c + glm::vec2(h, -h)},
                glm::vec2(0.0f), glm::vec2(1.0f), p.colour * item.color);
    }
}

void UiPainter::Draw(const std::vector<UiDrawItem>& items, glm::vec2 screen) {
    batches_.Clear();
    for (const UiDrawItem& item : items) {
        batches_.NextItem();
        if (item.color.w <= 0.0f && item.outlineColor.w <= 0.0f) continue;
        if (item.text) AddText(item);
        else if (item.image && item.color.w > 0.0f) AddImage(item);
        else if (item.particles) AddParticles(item);
    }
    std::erase_if(sprites_, [](const auto& entry) { return entry.second.owner.expired(); });
    prepared_.clear();
    batches_.Finish();
    const std::vector<Vertex>& vertices = batches_.vertices();
    if (vertices.empty() || screen.x <= 0.0f || screen.y <= 0.0f) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    bool blending = true;
    // The flat program from the second frame on: a first frame with one program
    // fewer shows sooner. Until then flat draws take the textured one, which draws them alike.
    if (drawn_ && !triedFlat_) {
        triedFlat_ = true;
        std::string error;
        if (flat_.Build(kVertex, kFlatFragment, error)) {
            flatScreen_ = flat_.Uniform("uScreen");
            flatDepth_ = flat_.Uniform("uDepth");
        } else {
            Log::Debug("UI flat shader: " + error + "; flat rectangles drawn by the textured one");
        }
    }
    drawn_ = true;
    if (flat_.id()) {
        flat_.Use();
        glUniform2f(flatScreen_, screen.x, screen.y);
        glUniform1f(flatDepth_, 0.0f);
    }
    Bind(vertices, screen, 0.0f);
    bool flatBound = false, bilinearBound = false;
    GLuint boundTexture = 0;
    int boundRgba = -1;
    for (const UiBatches::Draw& draw : batches_.draws()) {
        const UiBatches::State& state = draw.state;
        // Opaque draws write their colour as it is: the blend would give the same, reading every pixel.
        if (state.blend != blending) {
            if (state.blend) glEnable(GL_BLEND);
            else glDisable(GL_BLEND);
            blending = state.blend;
        }
        const bool flat = state.texture == 0 && flat_.id();
        if (flat != flatBound) {
            (flat ? flat_ : program_).Use();
            flatBound = flat;
        }
        if (!flat) {
            const GLuint texture = state.texture ? state.texture : font_.texture();
            if (texture != boundTexture) glBindTexture(GL_TEXTURE_2D, texture);
            boundTexture = texture;
            if (state.mipmapped == bilinearBound) {
                bilinearBound = !state.mipmapped;
                glBindSampler(0, bilinearBound ? bilinear_ : 0);
            }
            if (boundRgba != (state.rgba ? 1 : 0)) glUniform1i(rgbaUniform_, state.rgba ? 1 : 0);
            boundRgba = state.rgba ? 1 : 0;
        }
        glDrawArrays(GL_TRIANGLES, draw.first, draw.count);
    }
    if (bilinearBound) glBindSampler(0, 0);
    glEnable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace medley
