/*
 * Takes particle 1 from the shared pool and places it at the patch's own position, not at the
 * point of contact.
 */
#include "game/core/DirtArea.h"

#include "engine/physics/Collider.h"
#include "game/core/GameTags.h"
#include "game/core/MyObjectPool.h"

namespace medley {

void DirtArea::OnTriggerEnter(Collider& other) {
    if (other.CompareTag(GameTags::playerTag) || other.CompareTag(GameTags::enemyTag))
        MyObjectPool::instance->SpawnParticleFromPool(1, transform().position());
}

}  // namespace medley
