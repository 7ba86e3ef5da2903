#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace medley {

class RectTransform;

// Coins bursting out of a start point one after another, each sliding to a stop of its own near
// it, then spinning and hopping to the end point (the coin counter) while it shrinks away. The
// burst starts whenever the object is enabled and switches the object off when it is over. The
// coins' own behaviours read their settings from the instance.
class CoinsCollectSpawner : public Component {
public:
    static inline Ref<CoinsCollectSpawner> instance;

    static constexpr const char* kSpawnOperation = "Transform_pickup";
    // Each coin's slide to its first stop.
    static constexpr float kSlideSeconds = 1.0f;
    // After the last hop has had its time, before the object switches off.
    static constexpr float kSwitchOffMargin = 0.5f;
    static constexpr int kPathResolution = 20;

    // Scene settings.
    // Its local position, in parent's space, is where coins start.
    Ref<RectTransform> pointStart;
    // Its world position is where every coin hops to.
    Ref<RectTransform> pointEnd;
    Ref<GameObject> parent;
    int numberOfCoins = 0;
    // Seconds over which the coins come out.
    float TimeSpwaning = 0.0f;
    // Each coin's hop to pointEnd.
    float TimeFlying = 1.0f;
    // A coin's first stop lies within this of the start on x and on y.
    float SpawnDistance = 0.0f;
    // Each coin spins at its own random speed, either way, up to speedOfCoinRotation.
    bool RandSpeed = false;
    float speedOfCoinRotation = 15.0f;  // degrees a second
    float JumpPower = 0.1f;
    int numberOfJumps = 1;
    // One coin; carries a Spawner and a DestroyMeAfter.
    Template coin;

    // Run time.
    glm::vec3 posStart{0.0f};
    // Coins still to come out.
    int coinCounter = 0;
    // numberOfCoins as a float: the spawn interval's divisor.
    float outCounter = 0.0f;

    CoinsCollectSpawner();

    void Awake() override;
    void OnEnable() override;

    void SpawnCoins();
    // One coin, and the next one scheduled.
    void Transform_pickup();

private:
    Sequence SwitchOff();
};

}  // namespace medley
