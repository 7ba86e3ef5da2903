#include "app/render/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/TextFile.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace medley {
namespace {
constexpr int kAtlasSize = 1024;
// Room around an outline for its reach and for the filtering of the smaller mip levels.
constexpr int kOutlinePad = 5;
constexpr int kGap = 2;

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The glyph in `from` (rows of kAtlasSize), covered at the eight offsets of width around it and
// composited as eight copies blended one over another would be, into `to` at `out`.
void PaintOutline(const std::vector<unsigned char>& from, Rect glyph, std::vector<unsigned char>& to, Rect out,
                  float width) {
    // Linear filtering at a whole-texel-plus-fraction offset is the same two weights at every texel:
    // shift along x, then each of those along y.
    const auto sample = [&](int x, int y) -> float {
        if (x < 0 || y < 0 || x >= glyph.w || y >= glyph.h) return 0.0f;
        return from[static_cast<size_t>(glyph.y + y) * kAtlasSize + static_cast<size_t>(glyph.x + x)] / 255.0f;
    };
    const int whole = static_cast<int>(std::floor(width));
    const float frac = width - static_cast<float>(whole);
    // Coverage at (i + 0.5 - pad - s * width) for s = -1, 0, 1, texel centres to texel centres.
    const auto shifted = [&](auto&& at, int i, int s) -> float {
        const int base = i - kOutlinePad;
        if (s == 0) return at(base);
        // s = +1: at base - width = base - whole - frac; s = -1: base + whole + frac.
        const int a = s > 0 ? base - whole - 1 : base + whole;
        const float t = s > 0 ? 1.0f - frac : frac;
        return at(a) * (1.0f - t) + at(a + 1) * t;
    };
    std::vector<float> rows[3];
    for (int sx = -1; sx <= 1; ++sx) {
        auto& r = rows[sx + 1];
        r.resize(static_cast<size_t>(out.w) * static_cast<size_t>(glyph.h));
        for (int y = 0; y < glyph.h; ++y)
            for (int x = 0; x < out.w; ++x)
                r[static_cast<size_t>(y) * static_cast<size_t>(out.w) + static_cast<size_t>(x)] =
                    shifted([&](int gx) { return sample(gx, y); }, x, sx);
    }
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            float clear = 1.0f;
            for (int sx = -1; sx <= 1 && clear > 0.0f; ++sx)
                for (int sy = -1; sy <= 1; ++sy) {
                    if (!sx && !sy) continue;
                    const auto& r = rows[sx + 1];
                    const float a = shifted(
                        [&](int gy) {
                            return gy < 0 || gy >= glyph.h ? 0.0f
                                                           : r[static_cast<size_t>(gy) * static_cast<size_t>(out.w) +
                                                               static_cast<size_t>(x)];
                        },
                        y, sy);
                    clear *= 1.0f - a;
                }
            to[static_cast<size_t>(out.y + y) * kAtlasSize + static_cast<size_t>(out.x + x)] =
                static_cast<unsigned char>(255.0f * (1.0f - clear) + 0.5f);
        }
}
// Each smaller level's outline is made again from that level's glyph, as the eight blended copies
// would be sampled from it, rather than averaged from the level above: averaging a composite thins
// and pales it against the copies. So the baked outline matches the copies at every size it is
// drawn at.
template <size_t N>
void RepaintSmallerOutlines(Texture::Levels& levels, const std::array<Rect, N>& glyphs,
                            const std::array<Rect, N>& outlines, float width) {
    const glm::vec2 full(levels.sizes[0]);
    for (size_t k = 1; k < levels.sizes.size(); ++k) {
        const glm::ivec2 size = levels.sizes[k];
        const glm::vec2 scale = full / glm::vec2(size);  // level-0 texels a texel here
        std::vector<std::uint8_t>& level = levels.pixels[k];
        const auto texelAt = [&](int x, int y) -> float {
            x = std::clamp(x, 0, size.x - 1);
            y = std::clamp(y, 0, size.y - 1);
            return level[static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)] / 255.0f;
        };
        // Linear filtering at a point given in level-0 texels.
        const auto sample = [&](glm::vec2 at) {
            const glm::vec2 p = at / scale - 0.5f;
            const glm::ivec2 i(glm::floor(p));
            const glm::vec2 t = p - glm::vec2(i);
            return glm::mix(glm::mix(texelAt(i.x, i.y), texelAt(i.x + 1, i.y), t.x),
                            glm::mix(texelAt(i.x, i.y + 1), texelAt(i.x + 1, i.y + 1), t.x), t.y);
        };
        std::vector<std::uint8_t> repainted = level;
        for (size_t g = 0; g < outlines.size(); ++g) {
            const Rect& out = outlines[g];
            if (out.w == 0) continue;
            const glm::vec2 glyph(glyphs[g].x, glyphs[g].y), glyphEnd = glyph + glm::vec2(glyphs[g].w, glyphs[g].h);
            const glm::vec2 toGlyph = glyph - glm::vec2(out.x + kOutlinePad, out.y + kOutlinePad);
            const glm::ivec2 lo(glm::floor(glm::vec2(out.x, out.y) / scale));
            const glm::ivec2 hi(glm::ceil(glm::vec2(out.x + out.w, out.y + out.h) / scale));
            for (int y = lo.y; y < std::min(hi.y, size.y); ++y)
                for (int x = lo.x; x < std::min(hi.x, size.x); ++x) {
                    const glm::vec2 centre = (glm::vec2(x, y) + 0.5f) * scale + toGlyph;
                    float clear = 1.0f;
                    for (int dx = -1; dx <= 1 && clear > 0.0f; ++dx)
                        for (int dy = -1; dy <= 1; ++dy) {
                            const glm::vec2 at = centre - glm::vec2(dx, dy) * width;
                            // A copy covers its glyph's own rectangle only.
                            if ((!dx && !dy) || glm::any(glm::lessThan(at, glyph)) ||
                                glm::any(glm::greaterThan(at, glyphEnd)))
                                continue;
                            clear *= 1.0f - sample(at);
                        }
                    repainted[static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)] =
                        static_cast<std::uint8_t>(255.0f * (1.0f - clear) + 0.5f);
                }
        }
        level = std::move(repainted);
    }
}
}  // namespace

bool FontAtlas::Bake(const std::string& fontPath, std::string& error) {
    std::string problem;
    const std::optional<std::string> file = TextFile::Read(fontPath, 16 * TextFile::kMegabyte, problem);
    const auto* ttf = file ? reinterpret_cast<const unsigned char*>(file->data()) : nullptr;
    stbtt_fontinfo info;
    if (!file || file->empty() || !stbtt_InitFont(&info, ttf, stbtt_GetFontOffsetForIndex(ttf, 0))) {
        error = "cannot read font " + fontPath;
        return false;
    }
    std::vector<unsigned char> bitmap(static_cast<size_t>(kAtlasSize) * kAtlasSize);
    std::array<stbtt_bakedchar, kCount> baked{};
    const int usedRows = stbtt_BakeFontBitmap(ttf, 0, kBakedSize, bitmap.data(), kAtlasSize, kAtlasSize,
                                              static_cast<int>(kFirst), kCount, baked.data());
    if (usedRows <= 0) {
        error = "font atlas too small for " + fontPath;
        return false;
    }
    // The outlines go on shelves under the rows the glyphs filled (under half the square).
    std::array<Rect, kCount> outlines{};
    int shelfX = kGap, shelfY = usedRows + kGap, shelfHeight = 0;
    for (int i = 0; i < kCount; ++i) {
        const stbtt_bakedchar& b = baked[static_cast<size_t>(i)];
        if (b.x1 <= b.x0 || b.y1 <= b.y0) continue;
        Rect& r = outlines[static_cast<size_t>(i)];
        r.w = b.x1 - b.x0 + 2 * kOutlinePad;
        r.h = b.y1 - b.y0 + 2 * kOutlinePad;
        if (shelfX + r.w + kGap > kAtlasSize) {
            shelfX = kGap;
            shelfY += shelfHeight + kGap;
            shelfHeight = 0;
        }
        r.x = shelfX;
        r.y = shelfY;
        shelfX += r.w + kGap;
        shelfHeight = std::max(shelfHeight, r.h);
    }
    const int rows = shelfY + shelfHeight + kGap;
    if (rows > 2 * kAtlasSize) {
        error = "font atlas too small for the outlines of " + fontPath;
        return false;
    }
    bitmap.resize(static_cast<size_t>(kAtlasSize) * static_cast<size_t>(rows));
    std::array<Rect, kCount> glyphRects{};
    for (int i = 0; i < kCount; ++i) {
        const stbtt_bakedchar& b = baked[static_cast<size_t>(i)];
        glyphRects[static_cast<size_t>(i)] = {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
        if (outlines[static_cast<size_t>(i)].w == 0) continue;
        PaintOutline(bitmap, glyphRects[static_cast<size_t>(i)], bitmap, outlines[static_cast<size_t>(i)], kOutlineWidth);
    }
    levels_ = Texture::MakeLevels(std::move(bitmap), {kAtlasSize, rows}, Texture::Format::Red);
    RepaintSmallerOutlines(levels_, glyphRects, outlines, kOutlineWidth);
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
        const Rect& r = outlines[static_cast<size_t>(i)];
        if (r.w == 0) continue;  // no outline: an empty one
        const glm::vec2 pad(static_cast<float>(kOutlinePad));
        g.outlineMin = g.min - pad;
        g.outlineMax = g.max + pad;
        g.outlineUvMin = glm::vec2(static_cast<float>(r.x), static_cast<float>(r.y + r.h)) * texel;
        g.outlineUvMax = glm::vec2(static_cast<float>(r.x + r.w), static_cast<float>(r.y)) * texel;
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

float FontAtlas::Width(const std::u32string& line) const {
    float width = 0.0f;
    for (const char32_t cp : line) width += At(cp).advance;
    return width;
}

bool FontAtlas::Outlined(const std::u32string& text) const {
    return std::all_of(text.begin(), text.end(), [&](char32_t cp) {
        const Glyph& g = At(cp);
        return cp == U'\n' || g.max.x <= g.min.x || g.outlineMax.x > g.outlineMin.x;
    });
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
