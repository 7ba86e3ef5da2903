/*
 * Swaps one material slot on a racer's body between a running and a jumping look. Start copies the
 * renderer's list, and later swaps edit that copy and write it back whole.
 */
#include "game/characters/PlayerRefrences.h"

#include <string>

#include "engine/core/Log.h"

namespace medley {

void PlayerRefrences::Start() {
    if (!bodyRedrer) {
        Log::Debug("PlayerRefrences on " + gameObject().name + ": no body renderer, the body keeps its look");
        return;
    }
    bodyMats = bodyRedrer->materials();
}

void PlayerRefrences::ChangeToRunMaterial() { PutOnBody(runMaterial); }

void PlayerRefrences::ChangeToJumpMaterial() { PutOnBody(jumpMaterial); }

void PlayerRefrences::ChangeJumpStickState(bool value) {
    if (jumpStick) jumpStick->SetActive(value);
}

// Until Start has filled bodyMats its size is 0, so every index is refused. The default index 1
// needs a body with at least two materials.
void PlayerRefrences::PutOnBody(const Material& look) {
    if (!bodyRedrer || materialBodyIndex < 0 || materialBodyIndex >= static_cast<int>(bodyMats.size())) {
        Log::Debug("PlayerRefrences on " + gameObject().name + ": materialBodyIndex " +
                   std::to_string(materialBodyIndex) + " is outside the body's " + std::to_string(bodyMats.size()) +
                   " materials, the body keeps its look");
        return;
    }
    bodyMats[static_cast<size_t>(materialBodyIndex)] = look;
    // Assigned in place: the same slots, so no new storage.
    bodyRedrer->materials() = bodyMats;
}

}  // namespace medley
