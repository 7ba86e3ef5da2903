#include "app/render/FontAtlas.h"

#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace medley {
namespace {
constexpr int kAtlasSize = 1024;
}

FontAtlas::~FontAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

bool FontAtlas::Build(const std::string& fontPath, std::string& error) {
    std::ifstream file(fontPath, std::ios::binary);
    const std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        error = "cannot read font " + fontPath;
        return false;
    }
    std::vector<unsigned char> bitmap(static_cast<size_t>(kAtlasSize) * kAtlasSize);
    std::array<stbtt_bakedchar, kCount> baked{};
    if (stbtt_BakeFontBitmap(ttf.data(), 0, kBakedSize, bitmap.data(), kAtlasSize, kAtlasSize,
                             static_cast<int>(kFirst), kCount, baked.data()) <= 0) {
        error = "font atlas too small for " + fontPath;
        return false;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakedSize);
    ascent_ = static_cast<float>(ascent) * scale;
    descent_ = -static_cast<float>(descent) * scale;
    lineGap_ = static_cast<float>(gap) * scale;

    const float texel = 1.0f / static_cast<float>(kAtlasSize);
    for (int i = 0; i < kCount; ++i) {
        const stbtt_bakedchar& b = baked[static_cast<size_t>(i)];
        const glm::vec2 size(static_cast<float>(b.x1 - b.x0), static_cast<float>(b.y1 - b.y0));
        Glyph& g = glyphs_[static_cast<size_t>(i)];
        g.min = glm::vec2(b.xoff, -b.yoff - size.y);
        g.max = glm::vec2(b.xoff + size.x, -b.yoff);
        // The atlas rows are uploaded top first, so v grows downwards.
        g.uvMin = glm::vec2(static_cast<float>(b.x0), static_cast<float>(b.y1)) * texel;
        g.uvMax = glm::vec2(static_cast<float>(b.x1), static_cast<float>(b.y0)) * texel;
        g.advance = b.xadvance;
    }

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, bitmap.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

const FontAtlas::Glyph& FontAtlas::At(char32_t codepoint) const {
    if (codepoint < kFirst || codepoint >= kFirst + kCount) codepoint = U'?';
    return glyphs_[codepoint - kFirst];
}

std::u32string FontAtlas::Decode(const std::string& utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int extra = lead < 0x80            ? 0
                          : (lead >> 5) == 0x6   ? 1
                          : (lead >> 4) == 0xE   ? 2
                          : (lead >> 3) == 0x1E  ? 3
                                                 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= utf8.size()) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            ok = ok && (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!ok) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace medley
