#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace medley {

class ParticleEffect;

// Emoji bursts over the race for good and bad state choices. Each effect sits on a UI element
// of the HUD; a random burst picks one and a random spot around the screen's middle.
class EmojiParticles_Manager : public Component {
public:
    static inline Ref<EmojiParticles_Manager> instance;

    // Scene settings; neither list may be empty.
    std::vector<Ref<ParticleEffect>> goodEmojiParticles;
    std::vector<Ref<ParticleEffect>> badEmojiParticles;
    // The share of the random spot's offset kept: 1 spreads the bursts about the middle of their
    // holder's screen, less keeps them close to where the holder is.
    float spread = 1.0f;

    void Awake() override;

    void PlayGoodParticles(int id, glm::vec3 pos);
    void PlayBadParticles(int id, glm::vec3 pos);
    void PlayRandomGoodParticles();
    void PlayRandomBadParticles();

private:
    static void PlayAt(const std::vector<Ref<ParticleEffect>>& list, const char* name, int id, glm::vec3 pos);
    void PlayRandom(const std::vector<Ref<ParticleEffect>>& list, const char* name) const;
    static void Replay(ParticleEffect& effect);
};

}  // namespace medley
