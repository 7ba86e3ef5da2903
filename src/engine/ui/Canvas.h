#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Screen.h"
#include "engine/ui/UiRect.h"

namespace medley {

class Camera;
class RectTransform;

// The root of a screen-space UI tree. Its scale fits referenceSize units into the screen whole, and
// its rectangle then covers the whole screen (referenceSize or more on one axis): what is anchored
// to its edges sits at the screen's edges, what is centred stays centred at its size. The root sits
// at the screen's centre with a uniform scale, so that the world position of everything under it is
// in screen pixels, origin at the bottom left like the pointer's. A canvas under another canvas is
// laid out by its parent and brings its own sortOrder; disabled, it hides its tree. The safeAreas
// are children kept over the part of the screen inside Screen::safeInsets (several, so that what
// sits inside can draw in layers with what covers the whole screen).
class Canvas : public Component {
public:
    // ScreenSpaceCamera is laid out exactly like an overlay; the renderer draws it at
    // planeDistance in front of worldCamera (so it sorts with the 3D scene).
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

    // Canvases with a higher sortOrder draw over (and take the pointer before) lower ones; on a
    // tie the canvas enabled later is on top.
    int sortOrder = 0;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    std::vector<Ref<RectTransform>> safeAreas;

    glm::vec2 referenceSize() const { return referenceSize_; }
    void SetReferenceSize(glm::vec2 size);

    // Screen pixels per reference unit for the current screen.
    float scaleFactor() const { return scale_; }
    // The canvas's rectangle on screen, in pixels.
    UiRect screenRect() const;
    // Not laid out inside another canvas.
    bool isRootCanvas() const;
    // Null only before the object's first activation.
    RectTransform* rectTransform() const;

    // Follows the current Screen size; the UI system calls it each frame.
    void Fit();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec2 referenceSize_ = Screen::kReferenceSize;
    float scale_ = 1.0f;
    glm::vec2 screenSize_ = Screen::kReferenceSize;
    glm::vec2 reportedBadSize_{-1.0f};
    mutable Ref<RectTransform> rect_;
};

}  // namespace medley
