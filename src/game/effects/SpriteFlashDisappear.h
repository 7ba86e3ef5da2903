#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace medley {

class Image;

// Whenever its object is enabled: blinks its sprite to half clear and back flashesCount times,
// 0.4 s each way, then fades it out in 0.5 s, on game time (or real time).
class SpriteFlashDisappear : public Component {
public:
    static constexpr float kBlinkSeconds = 0.4f;
    static constexpr float kVanishSeconds = 0.5f;

    // Scene settings.
    Ref<Image> spriteRenderer;
    int flashesCount = 4;
    // Blinks on the real clock, while the game clock is stopped too.
    bool unscaledTime = false;

    void OnEnable() override;

private:
    Sequence BlinkAndVanish();
};

}  // namespace medley
