/*
 * Releases coins through a chain of delayed calls: each call makes one coin, starts its slide and
 * books the next until coinCounter runs out. SpawnCoins sets the counters and posStart first,
 * since every link reads them. A separate sequence started alongside switches the object off at
 * the end.
 */
#include "game/ui/CoinsCollectSpawner.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/core/RaceEvents.h"

namespace medley {

CoinsCollectSpawner::CoinsCollectSpawner() {
    // Registered under a name because Invoke finds the delayed call by it.
    RegisterOperation(kSpawnOperation, [this] { Transform_pickup(); });
}

void CoinsCollectSpawner::Awake() {
    if (!instance) instance = this;
}

void CoinsCollectSpawner::OnEnable() { SpawnCoins(); }

void CoinsCollectSpawner::SpawnCoins() {
    // Off on time even without its coins, so that the next enable can burst again.
    StartSequence(SwitchOff());
    if (!pointStart || !parent || !coin) {
        Log::Debug("CoinsCollectSpawner on " + gameObject().name + ": pointStart, parent and coin must be set; no coins");
        return;
    }
    coinCounter = numberOfCoins;
    outCounter = static_cast<float>(numberOfCoins);
    posStart = pointStart->transform().localPosition();
    Transform_pickup();
}

void CoinsCollectSpawner::Transform_pickup() {
    // Checked at every link, as a reference may have gone since the last; returning here also ends
    // the chain.
    if (!pointStart || !parent || !coin) return;
    Transform& holder = parent->transform();
    Transform& t = scene().Instantiate(coin, &holder).transform();
    t.SetLocalScale(glm::vec3(1.0f));
    t.SetLocalPosition(posStart);
    // The start point as it stands now, which a moving start would have left.
    const glm::vec3 from = pointStart->transform().localPosition();
    const float rx = Random::Range(-SpawnDistance, SpawnDistance);
    const float ry = Random::Range(-SpawnDistance, SpawnDistance);
    Tweens::LocalPath(t, {from, from + glm::vec3(rx, ry, 0.0f)}, kSlideSeconds, kPathResolution);
    RaceEvents::Emit("burst", [this] { return RaceEvents::Fields{{"coin", numberOfCoins - coinCounter}}; });
    coinCounter -= 1;
    // Five coins over 1 s come out 0.2 s apart, the first at once and the last at 0.8 s.
    if (coinCounter >= 1) Invoke(kSpawnOperation, TimeSpwaning / outCounter);
}

Sequence CoinsCollectSpawner::SwitchOff() {
    co_await Wait(TimeSpwaning + TimeFlying + kSwitchOffMargin);
    RaceEvents::Emit("burst", [] { return RaceEvents::Fields{{"off", true}}; });
    gameObject().SetActive(false);
}

}  // namespace medley
