#pragma once
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "app/render/ShaderProgram.h"
#include "app/render/SpriteSlices.h"
#include "app/render/UiBatches.h"
#include "app/render/UiVertex.h"
#include "app/render/Texture.h"
#include "engine/ui/UiDrawItem.h"

namespace medley {

class FontAtlas;
class Sprite;
class Text;

// Draws the UI list back to front in as few calls as the picture allows (UiBatches: a call for
// everything of one texture and state that nothing between overlaps, flat rectangles by a
// program that samples nothing, nothing a later opaque rectangle hides). Images whose sprite has
// pixels show it tinted by their colour, 9-sliced when Sliced and the sprite has a border (its
// cells of one colour flat, its clear ones left out); other images are flat tinted rectangles.
// Whatever is opaque is drawn without blending. Radial fills are cut here as a fan; text comes
// from the font atlas with its outline (baked there too) underneath; particles are soft discs or
// their effect's sprite. Sprite textures are uploaded on first sight and kept while their sprite
// lives. Expects depth off; sets its own (premultiplied) blending.
class UiPainter {
public:
    // font: labels and small print; display: titles and big numbers.
    UiPainter(const FontAtlas& font, const FontAtlas& display) : font_(font), display_(display) {}
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    using Vertex = UiVertex;

    bool Init(std::string& error);
    // screen: the size in pixels the items' corners are measured in.
    void Draw(const std::vector<UiDrawItem>& items, glm::vec2 screen);
    // Untextured triangles coloured by their corners, at this depth (0 near, 1 far), with the
    // caller's depth test and blending.
    void DrawTriangles(const std::vector<Vertex>& triangles, glm::vec2 screen, float depth);
    // The GL-free half of these items' sprite textures (painting, premultiplying, mip levels), for
    // a loading thread ahead of the first Draw; never while Draw runs. Draw uses and drops them.
    void Prepare(const std::vector<UiDrawItem>& items);
    // Textures held for sprites; a sprite that is gone gives its texture back on the next draw.
    size_t cachedSprites() const { return sprites_.size(); }

private:
    struct Prepared {
        std::weak_ptr<const Sprite> owner;
        Texture::Levels levels;
    };
    struct SpriteTexture {
        std::weak_ptr<const Sprite> owner;  // a new sprite at a dead one's address must not reuse it
        Texture texture;
        bool usable = false;
        bool clear = false;  // not one texel shows: nothing to draw
        std::array<SpriteSlices::Cell, 9> cells{};
    };

    // The state the next triangles are drawn in: this texture (0: none), blending and filter
    // (unmipmapped: sampled bilinearly from the full-size picture alone).
    void UseTexture(GLuint texture, bool rgba, bool blend = true, bool mipmapped = true);
    void Emit(const Vertex* vertices, size_t count) { batches_.Add(state_, vertices, count); }
    // Whether a picture of these texels drawn over these pixels needs its smaller levels.
    static bool NeedsMipmaps(glm::vec2 texels, const std::array<glm::vec2, 4>& corners);
    void AddQuad(const std::array<glm::vec2, 4>& corners, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color);
    void AddImage(const UiDrawItem& item);
    void AddSliced(const UiDrawItem& item, const Sprite& sprite, GLuint texture);
    void AddRadial(const UiDrawItem& item, bool textured);
    void AddText(const UiDrawItem& item);
    void AddParticles(const UiDrawItem& item);
    // outline: the glyphs' baked outlines rather than the glyphs.
    void AddTextPass(const UiDrawItem& item, glm::vec2 offset, glm::vec4 color, bool outline);
    static Texture::Levels LevelsOf(const Sprite& sprite);
    // The program, the screen and depth, and these vertices in the buffer.
    void Bind(const std::vector<Vertex>& vertices, glm::vec2 screen, float depth) const;
    // The sprite's texture, uploading it the first time; 0 when it cannot be made.
    GLuint TextureOf(const std::shared_ptr<const Sprite>& sprite);
    // True for a sprite with pixels every one of which is transparent (a button's unlit glow).
    bool IsClear(const Sprite* sprite) const;
    const std::array<SpriteSlices::Cell, 9>& CellsOf(const Sprite* sprite) const;

    const FontAtlas& FontOf(const Text& text) const;

    const FontAtlas& font_;
    const FontAtlas& display_;
    ShaderProgram program_;
    // Runs with no texture: no sampler, no fetch.
    ShaderProgram flat_;
    GLint flatScreen_ = -1, flatDepth_ = -1;
    bool drawn_ = false, triedFlat_ = false;
    GLint screenUniform_ = -1, rgbaUniform_ = -1, depthUniform_ = -1;
    GLuint vao_ = 0, vbo_ = 0;
    GLuint bilinear_ = 0;  // a sampler for pictures drawn at about their size or larger
    UiBatches batches_;
    UiBatches::State state_;
    std::vector<Vertex> fan_;
    std::unordered_map<const Sprite*, SpriteTexture> sprites_;
    std::unordered_map<const Sprite*, Prepared> prepared_;
    Texture disc_;
};

}  // namespace medley
