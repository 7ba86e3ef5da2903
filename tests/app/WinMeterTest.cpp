#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "../game/GameSceneFixture.h"
#include "RenderTest.h"
#include "app/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/content/PanelContent.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinPanel.h"

namespace medley {
namespace {

glm::ivec3 Rgb(glm::vec4 colour) { return glm::ivec3(glm::vec3(colour) * 255.0f + 0.5f); }

bool Near(glm::ivec3 a, glm::ivec3 b) { return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::ivec3(3))); }

// The meter as drawn is the meter as read: with the needle hidden, the colour where its tip would
// be is the colour of the zone the panel reads for it, at every half degree of the swing.
TEST_F(RenderTest, TheWinMeterShowsTheZoneThePanelReadsUnderTheNeedle) {
    GameSceneFixture game(4);
    UIManager::instance->SetWinPanelScore(45);
    UIManager::instance->ShowWinPanel();
    game.runner->StepSeconds(1.0);  // the panel is open and still
    WinPanel& panel = *WinPanel::ins;
    RectTransform& needle = *panel.rotaterHolder;
    needle.gameObject().GetComponent<Image>()->SetColor(glm::vec4(0.0f));

    Renderer renderer;
    std::string error;
    ASSERT_TRUE(renderer.Init(error)) << error;
    renderer.Draw(game.runner->scene(), kSize);
    const RgbaImage shot = renderer.ReadPixels(kSize);
    ASSERT_TRUE(shot.valid());

    // The UI lays out in screen units that the renderer stretches over the drawn pixels.
    const glm::vec2 toPixels = glm::vec2(kSize) / Screen::size();
    const glm::vec2 range = panel.rotatorRanges;
    const float from = std::min(range.x, range.y), to = std::max(range.x, range.y);
    int checked = 0;
    for (float a = from; a <= to; a += 0.5f) {
        SCOPED_TRACE("needle at " + std::to_string(a) + " degrees");
        needle.transform().SetLocalEulerAngles({0.0f, 0.0f, a});
        panel.Update();
        // A point on the needle's axis near its tip, inside the meter's rim, in the drawn pixels.
        const auto c = needle.WorldCorners();
        const glm::vec2 pivot = needle.screenPosition() * toPixels;
        const glm::vec2 tip = 0.5f * (glm::vec2(c[1]) + glm::vec2(c[2])) * toPixels;
        const glm::vec2 at = pivot + (tip - pivot) * 0.85f;
        const float r = glm::length(at - pivot);
        ASSERT_GT(r, 60.0f);
        const glm::ivec3 seen = PixelAt(shot, static_cast<int>(at.x), shot.height - 1 - static_cast<int>(at.y));
        const float off = WinPanel::AngleFromCentre(std::fmod(a + 360.0f, 360.0f));
        // With the needle on a zone's edge the pixel it falls in may lie on either side.
        bool onEdge = false;
        for (const WinPanel::Zone& zone : WinPanel::kZones)
            onEdge = onEdge ||
                     (std::isfinite(zone.below) && r * std::sin(glm::radians(std::fabs(off - zone.below))) < 0.75f);
        const glm::ivec3 read = Rgb(PanelContent::MeterZoneColour(panel.currentMultiplier));
        const glm::ivec3 inward = Rgb(PanelContent::MeterZoneColour(WinPanel::ZoneMultiplier(off - 1.0f)));
        EXPECT_TRUE(Near(seen, read) || (onEdge && Near(seen, inward)))
            << "x" << panel.currentMultiplier << " read, seen " << seen.x << "," << seen.y << "," << seen.z;
        ++checked;
    }
    EXPECT_EQ(checked, 321);
}

}  // namespace
}  // namespace medley
