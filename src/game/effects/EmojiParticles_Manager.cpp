/*
 * Plays emoji bursts from two lists, either a given entry at a given position or a random entry at
 * a random spot. The public methods only choose the list and its name for the log; PlayAt and
 * PlayRandom do the work, and both end in Replay. Callers reach the component through the shared
 * instance, which Awake sets.
 */
#include "game/effects/EmojiParticles_Manager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/ui/RectTransform.h"

namespace medley {

// The first one to wake keeps the place. A later one destroys its own whole object and leaves
// instance alone.
void EmojiParticles_Manager::Awake() {
    if (instance && instance.get() != this) {
        scene().Destroy(gameObject());
        return;
    }
    instance = this;
}

void EmojiParticles_Manager::PlayGoodParticles(int id, glm::vec3 pos) {
    PlayAt(goodEmojiParticles, "goodEmojiParticles", id, pos);
}

void EmojiParticles_Manager::PlayBadParticles(int id, glm::vec3 pos) {
    PlayAt(badEmojiParticles, "badEmojiParticles", id, pos);
}

void EmojiParticles_Manager::PlayRandomGoodParticles() { PlayRandom(goodEmojiParticles, "goodEmojiParticles"); }

void EmojiParticles_Manager::PlayRandomBadParticles() { PlayRandom(badEmojiParticles, "badEmojiParticles"); }

void EmojiParticles_Manager::PlayAt(const std::vector<Ref<ParticleEffect>>& list, const char* name, int id,
                                    glm::vec3 pos) {
    // A negative id, one past the end and an empty entry are all logged and skipped, so a bad id
    // costs a burst and nothing more.
    if (id < 0 || id >= static_cast<int>(list.size()) || !list[static_cast<size_t>(id)]) {
        Log::Debug(std::string("EmojiParticles_Manager: no ") + name + " entry " + std::to_string(id) +
                   "; no burst played");
        return;
    }
    ParticleEffect& effect = *list[static_cast<size_t>(id)];
    effect.transform().SetPosition(pos);
    Replay(effect);
}

// A burst still emitting starts over at its new spot rather than swallow the new one; the faces
// already out fly on.
void EmojiParticles_Manager::Replay(ParticleEffect& effect) {
    effect.Stop();
    effect.Play();
}

void EmojiParticles_Manager::PlayRandom(const std::vector<Ref<ParticleEffect>>& list, const char* name) const {
    if (list.empty()) {
        Log::Debug(std::string("EmojiParticles_Manager: ") + name + " is empty; no burst played");
        return;
    }
    const Ref<ParticleEffect>& chosen = list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
    const int x = Random::Range(-350, 350);
    const int y = Random::Range(-400, 500);
    // Tested after the draws, so an empty entry uses up as many random numbers as a filled one.
    if (!chosen) return;
    // The offset is scaled after the draw: (200, -100) with a spread of 0.5 lands at (100, -50).
    RectTransform::Of(chosen->gameObject()).SetAnchoredPosition(glm::vec2(x, y) * spread);
    Replay(*chosen);
}

}  // namespace medley
