/*
 * Starts the particles that are set, skipping empty references, and swaps the first podium for the
 * second.
 */
#include "game/core/EndResultArea.h"

#include "engine/fx/ParticleEffect.h"

namespace medley {

void EndResultArea::PlayParticles() {
    for (const Ref<ParticleEffect>& p : particles)
        if (p) p->Play();
}

void EndResultArea::Setup3Players() {
    firstPodium->SetActive(false);
    secondPodium->SetActive(true);
}

}  // namespace medley
