#pragma once
#include <vector>

#include "engine/ui/UiDrawItem.h"

namespace medley {

class FontAtlas;

// When the fonts' glyphs are rasterised on a start that opened them without (no threads to bake
// them ahead): what a frame's print needs just before its UI is drawn, and the rest a few a frame
// once the first frame is out, so that neither the first frame nor any later screen waits on all
// of them. Whatever changed goes into the atlases' textures before the UI draws.
class GlyphSchedule {
public:
    // About a millisecond's work a frame for the two fonts in the browser.
    static constexpr int kGlyphsAFrame = 4;

    GlyphSchedule(FontAtlas& font, FontAtlas& display) : font_(font), display_(display) {}
    void BeforeDraw(const std::vector<UiDrawItem>& items);

private:
    FontAtlas& font_;
    FontAtlas& display_;
    bool firstFrame_ = true;
};

}  // namespace medley
