#include "game/effects/FloatBoat.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"

namespace medley {

void FloatBoat::Awake() {
    if (!rg) rg = gameObject().GetComponent<Body>();
}

void FloatBoat::FixedUpdate() {
    if (!rg) return;
    forceFactor = 1.0f - (rg->position().y - waterLevel) / floatHeight;
    if (!(forceFactor > 0.0f)) return;
    // A shove range of one value needs no draw: the shared sequence is not spent on a constant,
    // so still buoys leave the race's later draws where they were.
    const float shove =
        randomRange.x == randomRange.y ? randomRange.x : Random::Range(randomRange.x, randomRange.y);
    const float k = forceFactor - rg->velocity().y * bounceDamp + shove;
    rg->AddForce(scene().System<PhysicsWorld>().gravity() * -k);
}

}  // namespace medley
