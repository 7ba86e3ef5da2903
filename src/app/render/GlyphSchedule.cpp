/*
 * Tops up two font atlases each frame, the glyphs in the items' text before any spare ones, then
 * uploads both, until they are whole.
 */
#include "app/render/GlyphSchedule.h"

#include <string>

#include "app/render/FontAtlas.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace medley {

void GlyphSchedule::BeforeDraw(const std::vector<UiDrawItem>& items) {
    if (font_.whole() && display_.whole()) return;
    // An outline with zero alpha is not asked for here; RasteriseMore still bakes it later.
    for (const UiDrawItem& item : items)
        if (item.text)
            (item.text->face == Text::Face::Display ? display_ : font_)
                .Rasterise(FontAtlas::Decode(item.text->text()), item.text->outline && item.outlineColor.w > 0.0f);
    // At four a call, an atlas's 95 glyphs take at most 24 frames after the first.
    if (!firstFrame_)
        for (FontAtlas* atlas : {&font_, &display_}) atlas->RasteriseMore(kGlyphsAFrame);
    firstFrame_ = false;
    for (FontAtlas* atlas : {&font_, &display_}) {
        std::string error;
        // After a failure the atlas is still not whole, so the next frame tries again.
        if (!atlas->whole() && !atlas->Upload(error)) Log::Debug("font atlas: " + error);
    }
}

}  // namespace medley
