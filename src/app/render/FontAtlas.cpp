#include "app/render/FontAtlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace medley {
namespace {
constexpr int kAtlasSize = 1024;
}

bool FontAtlas::Bake(const std::string& fontPath, std::string& error) {
    std::ifstream file(fontPath, std::ios::binary);
    const std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        error = "cannot read font " + fontPath;
        return false;
    }
    std::vector<unsigned char> bitmap(static_cast<size_t>(kAtlasSize) * kAtlasSize);
    std::array<stbtt_bakedchar, kCount> baked{};
    const int usedRows = stbtt_BakeFontBitmap(ttf.data(), 0, kBakedSize, bitmap.data(), kAtlasSize, kAtlasSize,
                                              static_cast<int>(kFirst), kCount, baked.data());
    if (usedRows <= 0) {
        error = "font atlas too small for " + fontPath;
        return false;
    }
    // Only the rows the glyphs filled go up: under half the square at this size.
    const int rows = std::min(kAtlasSize, usedRows + 1);
    bitmap.resize(static_cast<size_t>(kAtlasSize) * static_cast<size_t>(rows));
    levels_ = Texture::MakeLevels(std::move(bitmap), {kAtlasSize, rows}, Texture::Format::Red);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakedSize);
    ascent_ = static_cast<float>(ascent) * scale;
    descent_ = -static_cast<float>(descent) * scale;
    lineGap_ = static_cast<float>(gap) * scale;

    const glm::vec2 texel(1.0f / static_cast<float>(kAtlasSize), 1.0f / static_cast<float>(rows));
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
    return true;
}

bool FontAtlas::Upload(std::string& error) {
    if (levels_.sizes.empty()) {
        if (texture_.id()) return true;
        error = "the font atlas was not baked";
        return false;
    }
    const bool ok = texture_.Upload(levels_, error);
    levels_ = {};
    return ok;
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
