#pragma once
#include <array>
#include <string>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "app/render/Texture.h"

namespace medley {

// One font baked once at a large size into a single-channel texture (mipmapped, so small
// print scaled down from it stays smooth), each glyph twice: as it is and as its outline, the
// glyph drawn at the eight offsets of kOutlineWidth around it, so outlined text costs one pass
// more rather than eight (ASCII only). Covers Latin-1; other characters draw as '?'.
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

    FontAtlas() = default;
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Reads and rasterises the font. Needs no GL, so it may run on any thread, ahead of the context.
    bool Bake(const std::string& fontPath, std::string& error);
    // Puts the baked atlas into a texture (on the GL context's thread) and drops the bitmaps.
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
    // Printable ASCII, which every word the game prints is written in; anything else draws as '?'.
    // Fewer glyphs bake sooner, and the first frame waits on the bake where there are no threads.
    static constexpr char32_t kFirst = 32;
    static constexpr int kCount = 95;
    std::array<Glyph, kCount> glyphs_{};
    Texture::Levels levels_;  // baked, not yet uploaded
    Texture texture_;
    float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;
};

}  // namespace medley
