/*
 * Places a word at a random spot, switches its holder on and leaves a timed sequence to switch it
 * off. Both Play overloads go through Show and stop there when no holder is set.
 */
#include "game/effects/TextEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/gfx/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace medley {

void TextEffect::Awake() {
    // The first to wake keeps the slot; later ones leave it alone.
    if (!instance) instance = this;
}

void TextEffect::Setup() {
    if (!canvas) return;
    canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = Camera::main();
    canvas->planeDistance = 0.1f;
}

bool TextEffect::Show() {
    if (!holder) {
        Log::Debug("TextEffect on " + gameObject().name + ": no holder set; nothing shown");
        return false;
    }
    holder->gameObject().SetActive(true);
    // The integer range leaves out its upper end, so x runs from -250 to 249. With spread 0.5 a
    // draw of (200, -300) lands at (100, -150).
    const int x = Random::Range(-250, 250);
    const int y = Random::Range(-325, 400);
    holder->SetAnchoredPosition(glm::vec2(x, y) * spread);
    return true;
}

void TextEffect::Play() {
    if (!Show()) return;
    if (wordsBgParticles.empty()) {
        Log::Debug("TextEffect on " + gameObject().name + ": no wordsBgParticles; the word shows without a burst");
    } else {
        const Ref<ParticleEffect>& burst =
            wordsBgParticles[static_cast<size_t>(Random::Range(0, static_cast<int>(wordsBgParticles.size())))];
        if (burst) burst->Play();
    }
    StartSequence(HideLater());
}

void TextEffect::Play(const std::string& data) {
    if (effectText) effectText->SetText(data);
    if (!Show()) return;
    StartSequence(HideLater());
}

Sequence TextEffect::HideLater() {
    co_await Wait(kShowSeconds);
    // Checked again because the holder may have gone during the wait.
    if (holder) holder->gameObject().SetActive(false);
}

}  // namespace medley
