#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace medley {

class Canvas;
class ParticleEffect;
class RectTransform;
class Text;

// A word that pops up at a random spot for 2 s of game time, over a random one of its background
// bursts. It sits on an object that stays active; the holder is what shows and hides.
class TextEffect : public Component {
public:
    static inline Ref<TextEffect> instance;
    static constexpr float kShowSeconds = 2.0f;

    // Scene settings.
    Ref<Canvas> canvas;
    Ref<Text> effectText;
    Ref<RectTransform> holder;
    std::vector<Ref<ParticleEffect>> wordsBgParticles;
    // The share of the random spot's offset kept: 1 spreads the word about the middle of its
    // canvas, less keeps it close to where its holder's parent is.
    float spread = 1.0f;

    void Awake() override;

    // Puts canvas just in front of the main camera.
    void Setup();
    // Shows the holder's word over one of the bursts.
    void Play();
    // Shows this word instead, with no burst.
    void Play(const std::string& data);

private:
    // False when there is no holder to show.
    bool Show();
    Sequence HideLater();
};

}  // namespace medley
