#pragma once
#include <glm/glm.hpp>

namespace medley {

// Chooses the share of the screen the world is drawn at from how long frames take, for screens
// with more pixels than the GPU fills in a frame. It steps down soon once frames run slow, and back
// up only after a long run of frames well inside the budget; each raise that fails makes the next
// wait twice as long, so the scale settles instead of swinging. A step down that does not make the
// frames faster (they are slow for another reason than pixels) is taken back and not tried again
// for a while, each time for twice as long. Leaving full size it takes two steps at once: a scaled
// world costs a pass of its own to stretch it over the screen, which one step's saving rarely pays
// for (a raise to full size that did not hold goes back one). It never goes under half the screen,
// nor under what keeps the world's shorter side at kCleanPixels (edges stay clean), nor over 1.
// Pinned, it holds the pinned value. No GL: the front-end hands the scale to the renderer.
class RenderScaleGovernor {
public:
    static constexpr float kStep = 0.125f;
    static constexpr float kLowest = 0.5f;
    static constexpr float kCleanPixels = 540.0f;
    static constexpr double kBudgetSeconds = 1.0 / 60.0;
    // A frame this long is a dropped one.
    static constexpr double kLateSeconds = 0.020;
    // Longer gaps are a hidden page or a load, not drawing.
    static constexpr double kGapSeconds = 0.25;
    static constexpr int kDownWindow = 30;
    static constexpr int kSettleFrames = 10;
    static constexpr int kFirstRaiseWindows = 20;

    void Pin(float scale);
    bool pinned() const { return pinned_; }
    // The drawable's size in pixels; the floor follows it.
    void SetDrawableSize(glm::ivec2 pixels);
    // One frame's interval; true when the scale changed.
    bool OnFrame(double seconds);
    float scale() const { return scale_; }
    float floor() const { return floor_; }
    // How many times it has changed.
    int changes() const { return changes_; }

private:
    void Change(float to);

    float scale_ = 1.0f;
    float floor_ = kLowest;
    bool pinned_ = false;
    int settle_ = kSettleFrames;
    int frames_ = 0;
    int late_ = 0;
    double total_ = 0.0;
    int calmWindows_ = 0;
    int raiseAfter_ = kFirstRaiseWindows;
    bool lastWasRaise_ = false;
    // The mean frame before the last step down, to judge it by, and the scale it came from; 0 when
    // none is being judged.
    double judgeMean_ = 0.0;
    float judgeFrom_ = 1.0f;
    // Under this scale it does not step for blocked_ more windows.
    float held_ = 0.0f;
    int blocked_ = 0;
    int blockFor_ = kFirstRaiseWindows;
    int changes_ = 0;
};

}  // namespace medley
