/*
 * Start copies the flight settings from the coin burst, begins an endless spin and schedules a
 * single hop by its operation name. The constructor registers that name, so it is known before
 * Invoke asks for it. Without a burst or its end point the coin neither spins nor hops.
 */
#include "game/ui/Spawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/CoinsCollectSpawner.h"

namespace medley {

Spawner::Spawner() {
    RegisterOperation(kHopOperation, [this] { transform_pickup(); });
}

void Spawner::Start() {
    const CoinsCollectSpawner* burst = CoinsCollectSpawner::instance.get();
    if (!burst || !burst->pointEnd) {
        Log::Debug("Spawner on " + gameObject().name + ": no coin burst with a pointEnd; the coin stays put");
        return;
    }
    speed = burst->speedOfCoinRotation;
    JumpPower = burst->JumpPower;
    numberOfJumps = burst->numberOfJumps;
    // A setting of 90 gives a speed between 90 and -90, so coins may turn either way.
    if (burst->RandSpeed) speed = Random::Range(burst->speedOfCoinRotation, -burst->speedOfCoinRotation);
    StartSequence(Spin());
    // The position is copied once, so a later move of the end point does not change the flight.
    PointEnd = burst->pointEnd->transform().position();
    Time2 = burst->TimeFlying;
    Invoke(kHopOperation, kHopDelay);
}

Sequence Spawner::Spin() {
    Transform& t = transform();
    for (;;) {
        euler = t.localEulerAngles();
        euler.z += speed * Time::deltaTime();
        co_await EndOfFrame();
        t.SetLocalEulerAngles(euler);
    }
}

void Spawner::transform_pickup() {
    Transform& t = transform();
    Tweens::Jump(t, PointEnd, JumpPower, numberOfJumps, Time2);
    Tweens::Scale(t, 0.0f, Time2);
    Platform::vibration().Vibrate(kHopVibration);
}

}  // namespace medley
