#include "game/effects/SinWaveMovment.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace medley {

void SinWaveMovment::Update() {
    // Drawn in the first Update rather than Start: every Start of the first frame (the track, the
    // racers' speeds) has drawn by then, so scenery does not change which race a seed gives.
    if (!speedDrawn_) {
        speed = Random::Range(0.5f, 1.2f);
        speedDrawn_ = true;
    }
    // The wave rides the game clock: stopped, the offset would be the same step again every frame
    // and carry the object off.
    if (Time::deltaTime() <= 0.0f) return;
    const float offset = magnitude * static_cast<float>(std::sin(Time::time() * static_cast<double>(speed)));
    Transform& t = transform();
    t.SetPosition(t.position() + glm::vec3(0.0f, offset, 0.0f));
}

}  // namespace medley
