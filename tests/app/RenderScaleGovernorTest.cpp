#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/render/RenderScaleGovernor.h"

namespace medley {
namespace {

constexpr glm::ivec2 kPhone{1170, 2080};

// Frames of a cost that follows the scale (pixels drawn), as a GPU-bound page's do.
float Frames(RenderScaleGovernor& g, int frames, const std::function<double(float)>& cost) {
    for (int i = 0; i < frames; ++i) g.OnFrame(cost(g.scale()));
    return g.scale();
}

// Full-size frames of `full` seconds; the cost goes with the pixel count, and never under a 60 Hz
// frame.
std::function<double(float)> GpuBound(double full) {
    return [full](float scale) { return std::max(1.0 / 60.0, full * scale * scale); };
}

TEST(RenderScaleGovernor, SettlesWhereFramesFitAndNeverUnderItsFloor) {
    struct Case {
        const char* what;
        glm::ivec2 size;
        double fullFrame;
        float settled;
    };
    const Case cases[] = {
        {"fits at full size", kPhone, 1.0 / 60.0, 1.0f},
        {"a fifth too slow: one step", kPhone, 0.020, 0.875f},
        {"twice too slow: down to 0.625", kPhone, 0.040, 0.625f},
        {"far too slow: held at half", kPhone, 0.2, 0.5f},
        {"a small screen's floor keeps 540 pixels across", {720, 1280}, 0.2, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RenderScaleGovernor g;
        g.SetDrawableSize(c.size);
        EXPECT_FLOAT_EQ(Frames(g, 3000, GpuBound(c.fullFrame)), c.settled);
        // Settled: a long run more changes nothing.
        const int changes = g.changes();
        Frames(g, 3000, GpuBound(c.fullFrame));
        EXPECT_LE(g.changes() - changes, 2) << "it keeps trying to go up, but rarely";
        EXPECT_GE(g.scale(), g.floor());
    }
}

// A software GPU's frame: a part no scale changes (the UI, the vertices), the world's pixels, and
// once scaled a pass that stretches the world over the screen. One step under full size costs more
// than it saves there; the governor still finds its way down to the floor, where the frame fits.
TEST(RenderScaleGovernor, LeavesFullSizeEvenWhenTheStretchEatsOneStepsSaving) {
    const auto cost = [](float scale) { return 0.009 + 0.012 * scale * scale + (scale < 1.0f ? 0.004 : 0.0); };
    ASSERT_GT(cost(1.0f - RenderScaleGovernor::kStep), cost(1.0f)) << "one step alone would not pay";
    RenderScaleGovernor g;
    g.SetDrawableSize(kPhone);
    EXPECT_FLOAT_EQ(Frames(g, 3000, cost), 0.5f);
    const int changes = g.changes();
    Frames(g, 3000, cost);
    EXPECT_LE(g.changes() - changes, 2);
    EXPECT_FLOAT_EQ(g.scale(), 0.5f);
}

// Frames slow for another reason than pixels (a busy CPU): a step down buys nothing, so it is taken
// back, and tried again only after longer and longer waits.
TEST(RenderScaleGovernor, AStepDownThatDoesNotHelpIsTakenBack) {
    RenderScaleGovernor g;
    g.SetDrawableSize(kPhone);
    const auto busy = [](float) { return 0.025; };
    Frames(g, 200, busy);
    EXPECT_FLOAT_EQ(g.scale(), 1.0f);
    EXPECT_EQ(g.changes(), 2) << "one step down, one back";
    const int changes = g.changes();
    Frames(g, 6000, busy);
    EXPECT_LE(g.changes() - changes, 6) << "a few tries over 100 seconds";
    EXPECT_FLOAT_EQ(g.scale(), 1.0f);
}

TEST(RenderScaleGovernor, GoesBackUpAfterALongCalmAndWaitsLongerAfterARaiseThatFails) {
    RenderScaleGovernor g;
    g.SetDrawableSize(kPhone);
    Frames(g, 300, GpuBound(0.05));
    EXPECT_FLOAT_EQ(g.scale(), 0.5f);
    const float low = g.scale();
    // A burst of slow frames is over (a heavy moment of the race); the calm frames let it go back up.
    const int calm = RenderScaleGovernor::kFirstRaiseWindows * RenderScaleGovernor::kDownWindow + 100;
    Frames(g, calm, [](float) { return 1.0 / 60.0; });
    EXPECT_FLOAT_EQ(g.scale(), low + RenderScaleGovernor::kStep);

    // Now the cost is back to the GPU-bound kind, too slow at the raised scale: it steps down at
    // once, and the same calm wait no longer raises it.
    RenderScaleGovernor h;
    h.SetDrawableSize(kPhone);
    const auto cost = GpuBound(0.020);
    Frames(h, 3000, cost);
    const int changes = h.changes();
    Frames(h, calm, cost);
    EXPECT_LE(h.changes() - changes, 2);
    EXPECT_FLOAT_EQ(h.scale(), 0.875f);
}

TEST(RenderScaleGovernor, PinnedHoldsItsValueAndGapsAreNotFrames) {
    RenderScaleGovernor pinned;
    pinned.Pin(0.75f);
    pinned.SetDrawableSize(kPhone);
    Frames(pinned, 500, [](float) { return 0.1; });
    EXPECT_FLOAT_EQ(pinned.scale(), 0.75f);
    EXPECT_EQ(pinned.changes(), 0);

    // A hidden page's or a load's gaps between frames say nothing of drawing.
    RenderScaleGovernor g;
    g.SetDrawableSize(kPhone);
    Frames(g, 500, [](float) { return 1.0; });
    EXPECT_FLOAT_EQ(g.scale(), 1.0f);
}

}  // namespace
}  // namespace medley
