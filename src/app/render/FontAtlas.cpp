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
// A smaller level's outline is made again from that level's glyph, as the eight blended copies
// would be sampled from it, rather than averaged from the level above: averaging a composite thins
// and pales it against the copies. So the baked outline matches the copies at every size it is
// drawn at. The texels it covers in level k, [lo, hi).
std::array<glm::ivec2, 2> OutlineTexels(const Texture::Levels& levels, size_t k, Rect out) {
    const glm::vec2 scale = glm::vec2(levels.sizes[0]) / glm::vec2(levels.sizes[k]);
    const glm::ivec2 lo(glm::floor(glm::vec2(out.x, out.y) / scale));
    const glm::ivec2 hi = glm::min(glm::ivec2(glm::ceil(glm::vec2(out.x + out.w, out.y + out.h) / scale)), levels.sizes[k]);
    return {lo, hi};
}

// Painted from `from` (the level as plain halvings give it) into `to`, within [clipLo, clipHi).
void RepaintOutline(const Texture::Levels& levels, size_t k, const std::vector<std::uint8_t>& from,
                    std::vector<std::uint8_t>& to, Rect glyphRect, Rect out, float width, glm::ivec2 clipLo,
                    glm::ivec2 clipHi) {
    const glm::ivec2 size = levels.sizes[k];
    const glm::vec2 scale = glm::vec2(levels.sizes[0]) / glm::vec2(size);  // level-0 texels a texel here
    const auto texelAt = [&](int x, int y) -> float {
        x = std::clamp(x, 0, size.x - 1);
        y = std::clamp(y, 0, size.y - 1);
        return from[static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)] / 255.0f;
    };
    // Linear filtering at a point given in level-0 texels.
    const auto sample = [&](glm::vec2 at) {
        const glm::vec2 p = at / scale - 0.5f;
        const glm::ivec2 i(glm::floor(p));
        const glm::vec2 t = p - glm::vec2(i);
        return glm::mix(glm::mix(texelAt(i.x, i.y), texelAt(i.x + 1, i.y), t.x),
                        glm::mix(texelAt(i.x, i.y + 1), texelAt(i.x + 1, i.y + 1), t.x), t.y);
    };
    const glm::vec2 glyph(glyphRect.x, glyphRect.y), glyphEnd = glyph + glm::vec2(glyphRect.w, glyphRect.h);
    const glm::vec2 toGlyph = glyph - glm::vec2(out.x + kOutlinePad, out.y + kOutlinePad);
    const auto [outLo, outHi] = OutlineTexels(levels, k, out);
    const glm::ivec2 lo = glm::max(outLo, clipLo), hi = glm::min(outHi, clipHi);
    for (int y = lo.y; y < hi.y; ++y)
        for (int x = lo.x; x < hi.x; ++x) {
            const glm::vec2 centre = (glm::vec2(x, y) + 0.5f) * scale + toGlyph;
            float clear = 1.0f;
            for (int dx = -1; dx <= 1 && clear > 0.0f; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    const glm::vec2 at = centre - glm::vec2(dx, dy) * width;
                    // A copy covers its glyph's own rectangle only.
                    if ((!dx && !dy) || glm::any(glm::lessThan(at, glyph)) || glm::any(glm::greaterThan(at, glyphEnd)))
                        continue;
                    clear *= 1.0f - sample(at);
                }
            to[static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)] =
                static_cast<std::uint8_t>(255.0f * (1.0f - clear) + 0.5f);
        }
}

bool Overlap(glm::ivec2 aLo, glm::ivec2 aHi, glm::ivec2 bLo, glm::ivec2 bHi) {
    return aLo.x < bHi.x && bLo.x < aHi.x && aLo.y < bHi.y && bLo.y < aHi.y;
}

void AddRegion(std::vector<glm::ivec4>& regions, glm::ivec2 lo, glm::ivec2 hi) {
    if (lo.x < hi.x && lo.y < hi.y) regions.emplace_back(lo, hi);
}
}  // namespace

struct FontAtlas::Font {
    std::string file;
    stbtt_fontinfo info{};
    float scale = 1.0f;
    std::array<int, kCount> indices{};  // each code point's glyph in the font
};

FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;

bool FontAtlas::Open(const std::string& fontPath, std::string& error) {
    std::string problem;
    std::optional<std::string> file = TextFile::Read(fontPath, 16 * TextFile::kMegabyte, problem);
    auto font = std::make_unique<Font>();
    if (file) font->file = std::move(*file);
    const auto* ttf = reinterpret_cast<const unsigned char*>(font->file.data());
    if (!file || font->file.empty() || !stbtt_InitFont(&font->info, ttf, stbtt_GetFontOffsetForIndex(ttf, 0))) {
        error = "cannot read font " + fontPath;
        return false;
    }
    font->scale = stbtt_ScaleForPixelHeight(&font->info, kBakedSize);
    // The glyphs in rows from the top left, a texel apart, as stb_truetype's own baking lays them.
    int x = 1, y = 1, usedRows = 1;
    for (int i = 0; i < kCount; ++i) {
        const int index = stbtt_FindGlyphIndex(&font->info, static_cast<int>(kFirst) + i);
        font->indices[static_cast<size_t>(i)] = index;
        int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphHMetrics(&font->info, index, &advance, &bearing);
        stbtt_GetGlyphBitmapBox(&font->info, index, font->scale, font->scale, &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        if (x + w + 1 >= kAtlasSize) y = usedRows, x = 1;
        if (y + h + 1 >= kAtlasSize) {
            error = "font atlas too small for " + fontPath;
            return false;
        }
        glyphPlaces_[static_cast<size_t>(i)] = {x, y, w, h};
        Glyph& g = glyphs_[static_cast<size_t>(i)];
        g = {};
        g.min = glm::vec2(static_cast<float>(x0), static_cast<float>(-y0 - h));
        g.max = glm::vec2(static_cast<float>(x0 + w), static_cast<float>(-y0));
        g.advance = font->scale * static_cast<float>(advance);
        x += w + 1;
        usedRows = std::max(usedRows, y + h + 1);
    }
    // The outlines go on shelves under the rows the glyphs filled (under half the square).
    outlinePlaces_ = {};
    int shelfX = kGap, shelfY = usedRows + kGap, shelfHeight = 0;
    for (int i = 0; i < kCount; ++i) {
        const Place& b = glyphPlaces_[static_cast<size_t>(i)];
        if (b.w <= 0 || b.h <= 0) continue;
        Place& r = outlinePlaces_[static_cast<size_t>(i)];
        r.w = b.w + 2 * kOutlinePad;
        r.h = b.h + 2 * kOutlinePad;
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
    // A power of two high, so that every smaller level halves it exactly and a glyph's texels
    // there can be averaged again on their own when it is drawn.
    int rows = 1;
    while (rows < shelfY + shelfHeight + kGap) rows *= 2;
    if (rows > 2 * kAtlasSize) {
        error = "font atlas too small for the outlines of " + fontPath;
        return false;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * font->scale;
    descent_ = -static_cast<float>(descent) * font->scale;
    lineGap_ = static_cast<float>(gap) * font->scale;

    const glm::vec2 texel(1.0f / static_cast<float>(kAtlasSize), 1.0f / static_cast<float>(rows));
    for (int i = 0; i < kCount; ++i) {
        const Place& b = glyphPlaces_[static_cast<size_t>(i)];
        Glyph& g = glyphs_[static_cast<size_t>(i)];
        // The atlas rows are uploaded top first, so v grows downwards.
        g.uvMin = glm::vec2(static_cast<float>(b.x), static_cast<float>(b.y + b.h)) * texel;
        g.uvMax = glm::vec2(static_cast<float>(b.x + b.w), static_cast<float>(b.y)) * texel;
        const Place& r = outlinePlaces_[static_cast<size_t>(i)];
        if (r.w == 0) continue;  // no outline: an empty one
        const glm::vec2 pad(static_cast<float>(kOutlinePad));
        g.outlineMin = g.min - pad;
        g.outlineMax = g.max + pad;
        g.outlineUvMin = glm::vec2(static_cast<float>(r.x), static_cast<float>(r.y + r.h)) * texel;
        g.outlineUvMax = glm::vec2(static_cast<float>(r.x + r.w), static_cast<float>(r.y)) * texel;
    }
    levels_ = {};
    levels_.format = Texture::Format::Red;
    for (glm::ivec2 size(kAtlasSize, rows);; size = glm::max(size / 2, glm::ivec2(1))) {
        levels_.sizes.push_back(size);
        levels_.pixels.emplace_back(static_cast<size_t>(size.x) * static_cast<size_t>(size.y), std::uint8_t{0});
        if (size == glm::ivec2(1)) break;
    }
    halvings_ = levels_.pixels;
    halvings_.front() = {};  // level 0 is its own
    changed_.assign(levels_.sizes.size(), {});
    // A glyph without pixels has no outline to paint.
    glyphDrawn_ = {};
    left_ = kCount;
    for (size_t i = 0; i < kCount; ++i) {
        outlineDrawn_[i] = outlinePlaces_[i].w == 0;
        left_ += outlineDrawn_[i] ? 0 : 1;
    }
    font_ = std::move(font);
    return true;
}

bool FontAtlas::Bake(const std::string& fontPath, std::string& error) {
    if (!Open(fontPath, error)) return false;
    RasteriseMore(kCount);
    return true;
}

bool FontAtlas::Rasterise(const std::u32string& text, bool outlines) {
    if (left_ == 0 || !font_) return false;
    bool any = false;
    for (const char32_t cp : text) {
        const auto i = static_cast<size_t>(&At(cp) - glyphs_.data());
        if (glyphDrawn_[i] && (!outlines || outlineDrawn_[i])) continue;
        const auto [glyph, outline] = Draw(static_cast<int>(i), outlines);
        Shrink(glyph, outline);
        any = true;
    }
    return any;
}

void FontAtlas::RasteriseMore(int count) {
    // Neighbours in the rows and on the shelves: their smaller levels are averaged once for all.
    const auto add = [](Place& all, const Place& one) {
        if (one.w <= 0 || one.h <= 0) return;
        if (all.w <= 0) {
            all = one;
            return;
        }
        const int x = std::min(all.x, one.x), y = std::min(all.y, one.y);
        all = {x, y, std::max(all.x + all.w, one.x + one.w) - x, std::max(all.y + all.h, one.y + one.h) - y};
    };
    Place glyphs, outlines;
    for (size_t i = 0; i < kCount && count > 0 && left_ > 0 && font_; ++i)
        if (!glyphDrawn_[i] || !outlineDrawn_[i]) {
            const auto [glyph, outline] = Draw(static_cast<int>(i), true);
            add(glyphs, glyph);
            add(outlines, outline);
            --count;
        }
    Shrink(glyphs, outlines);
}

std::array<FontAtlas::Place, 2> FontAtlas::Draw(int index, bool outlined) {
    const auto i = static_cast<size_t>(index);
    const Place& glyph = glyphPlaces_[i];
    const Place& outline = outlinePlaces_[i];
    std::array<Place, 2> changed{};
    std::vector<std::uint8_t>& base = levels_.pixels[0];
    if (!glyphDrawn_[i]) {
        glyphDrawn_[i] = true;
        --left_;
        if (glyph.w > 0 && glyph.h > 0) {
            stbtt_MakeGlyphBitmap(&font_->info,
                                  base.data() + static_cast<size_t>(glyph.y) * kAtlasSize + static_cast<size_t>(glyph.x),
                                  glyph.w, glyph.h, kAtlasSize, font_->scale, font_->scale, font_->indices[i]);
            AddRegion(changed_[0], {glyph.x, glyph.y}, {glyph.x + glyph.w, glyph.y + glyph.h});
            changed[0] = glyph;
        }
    }
    if (outlined && !outlineDrawn_[i]) {
        outlineDrawn_[i] = true;
        --left_;
        const Rect from{glyph.x, glyph.y, glyph.w, glyph.h}, to{outline.x, outline.y, outline.w, outline.h};
        PaintOutline(base, from, base, to, kOutlineWidth);
        AddRegion(changed_[0], {outline.x, outline.y}, {outline.x + outline.w, outline.y + outline.h});
        changed[1] = outline;
    }
    return changed;
}

void FontAtlas::Shrink(Place glyph, Place outline) {
    std::array<glm::ivec2, 2> lo{glm::ivec2(glyph.x, glyph.y), glm::ivec2(outline.x, outline.y)};
    std::array<glm::ivec2, 2> hi{lo[0] + glm::ivec2(glyph.w, glyph.h), lo[1] + glm::ivec2(outline.w, outline.h)};
    for (size_t k = 1; k < levels_.sizes.size(); ++k) {
        const glm::ivec2 from = levels_.sizes[k - 1], size = levels_.sizes[k];
        const std::vector<std::uint8_t>& above = k == 1 ? levels_.pixels[0] : halvings_[k - 1];
        std::vector<std::uint8_t>& halved = halvings_[k];
        const glm::vec2 scale = glm::vec2(levels_.sizes[0]) / glm::vec2(size);
        glm::ivec2 againLo(size), againHi(0);
        for (size_t r = 0; r < 2; ++r) {
            lo[r] /= 2;
            hi[r] = glm::min((hi[r] + 1) / 2, size);
            // The box filter of an exact halving: each texel the mean of the two by two above it.
            for (int y = lo[r].y; y < hi[r].y; ++y)
                for (int x = lo[r].x; x < hi[r].x; ++x) {
                    int sum = 0, count = 0;
                    for (int sy = 2 * y; sy < std::min(2 * y + 2, from.y); ++sy)
                        for (int sx = 2 * x; sx < std::min(2 * x + 2, from.x); ++sx, ++count)
                            sum += above[static_cast<size_t>(sy) * static_cast<size_t>(from.x) + static_cast<size_t>(sx)];
                    halved[static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)] =
                        static_cast<std::uint8_t>((sum + count / 2) / count);
                }
            if (lo[r].x >= hi[r].x || lo[r].y >= hi[r].y) continue;
            againLo = glm::min(againLo, lo[r]);
            againHi = glm::max(againHi, hi[r]);
            // Made again too: every drawn outline lying on these texels or sampling its glyph there.
            for (size_t g = 0; g < kCount; ++g) {
                const Place& o = outlinePlaces_[g];
                if (!outlineDrawn_[g] || o.w == 0) continue;
                const auto [outLo, outHi] = OutlineTexels(levels_, k, {o.x, o.y, o.w, o.h});
                const Place& p = glyphPlaces_[g];
                const glm::ivec2 glyphLo = glm::ivec2(glm::floor(glm::vec2(p.x, p.y) / scale)) - 1;
                const glm::ivec2 glyphHi = glm::ivec2(glm::ceil(glm::vec2(p.x + p.w, p.y + p.h) / scale)) + 1;
                if (!Overlap(outLo, outHi, lo[r], hi[r]) && !Overlap(glyphLo, glyphHi, lo[r], hi[r])) continue;
                againLo = glm::min(againLo, outLo);
                againHi = glm::max(againHi, outHi);
            }
        }
        if (againLo.x >= againHi.x || againLo.y >= againHi.y) continue;
        std::vector<std::uint8_t>& level = levels_.pixels[k];
        for (int y = againLo.y; y < againHi.y; ++y) {
            const size_t row = static_cast<size_t>(y) * static_cast<size_t>(size.x);
            std::copy(halved.begin() + static_cast<std::ptrdiff_t>(row + static_cast<size_t>(againLo.x)),
                      halved.begin() + static_cast<std::ptrdiff_t>(row + static_cast<size_t>(againHi.x)),
                      level.begin() + static_cast<std::ptrdiff_t>(row + static_cast<size_t>(againLo.x)));
        }
        // In code point order, as a whole bake paints them, so that where outlines share texels the
        // same one ends on top whatever order the glyphs came in.
        for (size_t g = 0; g < kCount; ++g) {
            const Place& o = outlinePlaces_[g];
            if (!outlineDrawn_[g] || o.w == 0) continue;
            const Rect out{o.x, o.y, o.w, o.h};
            const auto [outLo, outHi] = OutlineTexels(levels_, k, out);
            if (!Overlap(outLo, outHi, againLo, againHi)) continue;
            const Place& p = glyphPlaces_[g];
            RepaintOutline(levels_, k, halved, level, {p.x, p.y, p.w, p.h}, out, kOutlineWidth, againLo, againHi);
        }
        AddRegion(changed_[k], againLo, againHi);
    }
}

bool FontAtlas::Upload(std::string& error) {
    if (!texture_.id()) {
        if (levels_.sizes.empty()) {
            error = "the font atlas was not baked";
            return false;
        }
        // Whole the first time, even if drawn in part: a texture made empty and filled in part
        // costs the browser more than one made whole.
        if (!texture_.Upload(levels_, error)) return false;
    } else if (!levels_.sizes.empty()) {
        texture_.UploadRegions(levels_, changed_);
    }
    for (std::vector<glm::ivec4>& regions : changed_) regions.clear();
    if (complete()) {
        levels_ = {};
        halvings_ = {};
        font_.reset();
    }
    return true;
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
