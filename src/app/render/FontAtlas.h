#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "app/render/Texture.h"

namespace medley {

// One font baked at a large size into a single-channel texture (mipmapped, so small print scaled
// down from it stays smooth), each glyph twice: as it is and as its outline, the glyph drawn at the
// eight offsets of kOutlineWidth around it, so outlined text costs one pass more rather than eight
// (ASCII only). Covers Latin-1; other characters draw as '?'. Every glyph's place and metrics are
// known once the font is open; its pixels may come later, when print first needs it, so that a
// start without threads rasterises only what its first frame shows.
class FontAtlas {
public:
    static constexpr float kBakedSize = 64.0f;
    // How far the outline reaches, in baked pixels.
    static constexpr float kOutlineWidth = 0.06f * kBakedSize;

    struct Glyph {
        // Relative to the pen on the baseline, y up, in baked pixels.
        glm::vec2 min{0.0f}, max{0.0f};
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};
        float advance = 0.0f;
        // The same for the outline; empty for a glyph without one.
        glm::vec2 outlineMin{0.0f}, outlineMax{0.0f};
        glm::vec2 outlineUvMin{0.0f}, outlineUvMax{0.0f};
    };

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Reads the font and places and measures every glyph, rasterising none. Needs no GL, so it may
    // run on any thread, ahead of the context.
    bool Open(const std::string& fontPath, std::string& error);
    // Open, with every glyph rasterised.
    bool Bake(const std::string& fontPath, std::string& error);
    // Rasterises the glyphs of this text not drawn yet (after Open), and their outlines if asked;
    // true when there were any.
    bool Rasterise(const std::u32string& text, bool outlines);
    // Up to count more of the glyphs (with their outlines) not drawn yet, lowest code point first.
    void RasteriseMore(int count);
    // Every glyph drawn.
    bool complete() const { return left_ == 0; }
    // Every glyph drawn and in the texture.
    bool whole() const { return left_ == 0 && texture_.id() != 0 && levels_.sizes.empty(); }
    // Puts what was rasterised since the last call into the texture (on the GL context's thread);
    // once every glyph is in it, the bitmaps go.
    bool Upload(std::string& error);
    bool Build(const std::string& fontPath, std::string& error) { return Bake(fontPath, error) && Upload(error); }
    const Glyph& At(char32_t codepoint) const;
    // One line's advance at the baked size, in baked pixels.
    float Width(const std::u32string& line) const;
    // Whether every character of this text has a baked outline.
    bool Outlined(const std::u32string& text) const;
    GLuint texture() const { return texture_.id(); }
    // Baked pixels above and below the baseline, and between lines.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineHeight() const { return ascent_ + descent_ + lineGap_; }

    // UTF-8 to code points; a broken sequence gives one '?' a byte.
    static std::u32string Decode(const std::string& utf8);

private:
    struct Font;
    struct Place {
        int x = 0, y = 0, w = 0, h = 0;
    };
    // Into level 0, with its outline if asked; the places that changed (empty for none).
    std::array<Place, 2> Draw(int index, bool outlined);
    // Level 0's texels in these rectangles changed (glyphs, and outlines): the smaller levels'
    // texels over them are averaged again and the outlines there painted again.
    void Shrink(Place glyphs, Place outlines);

    // Printable ASCII, which every word the game prints is written in; anything else draws as '?'.
    // Fewer glyphs bake sooner, and the first frame waits on the bake where there are no threads.
    static constexpr char32_t kFirst = 32;
    static constexpr int kCount = 95;
    std::array<Glyph, kCount> glyphs_{};
    std::array<Place, kCount> glyphPlaces_{}, outlinePlaces_{};
    std::array<bool, kCount> glyphDrawn_{}, outlineDrawn_{};
    int left_ = 0;
    std::unique_ptr<Font> font_;
    Texture::Levels levels_;  // rasterised so far; gone once all of it is uploaded
    // The smaller levels as plain halvings of level 0, before the outlines are painted on them.
    std::vector<std::vector<std::uint8_t>> halvings_;
    // Per level, the rectangles changed since the last upload (x, y of the first texel, x, y past the last).
    std::vector<std::vector<glm::ivec4>> changed_;
    Texture texture_;
    float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;
};

}  // namespace medley
