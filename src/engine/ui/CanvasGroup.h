#pragma once
#include "engine/core/Component.h"

namespace medley {

// Fades and locks a whole UI subtree: alphas multiply down through nested groups, and a group
// that is not interactable, or does not block raycasts, makes everything below it so too.
// A disabled group has no effect.
class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);

    bool interactable = true;
    bool blocksRaycasts = true;

private:
    float alpha_ = 1.0f;
};

}  // namespace medley
