#pragma once
#include "engine/core/Component.h"

namespace medley {

// Emoji bursts over the race. For now it counts the bursts asked for; the effects come later.
class EmojiParticles_Manager : public Component {
public:
    static inline Ref<EmojiParticles_Manager> instance;

    void Awake() override {
        if (!instance) instance = this;
    }

    void PlayRandomGoodParticles() { ++goodBursts; }
    void PlayRandomBadParticles() { ++badBursts; }

    int goodBursts = 0;
    int badBursts = 0;
};

}  // namespace medley
