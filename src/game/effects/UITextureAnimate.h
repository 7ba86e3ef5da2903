#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/effects/IUiEffect.h"

namespace medley {

class Image;
class Sprite;

// A flip-book: one sprite a frame, in turn, while the image fades from white to clear over
// duration of game time; then its object switches off. The next run goes on from the sprite after
// the last one shown.
class UITextureAnimate : public Component, public IUiEffect {
public:
    // Scene settings.
    std::vector<std::shared_ptr<const Sprite>> sprites;
    float duration = 1.5f;
    Ref<Image> image;

    // The next sprite to show.
    int currentNumber = 0;

    void OnEnable() override;
    // Does nothing: a run plays to its end.
    void PauseEffect() override {}
    // A new run alongside any running one.
    void StartEffect() override;

private:
    Sequence Animate();
};

}  // namespace medley
