#include "game/ui/DestroyMeAfter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/ui/CoinsCollectSpawner.h"

namespace medley {

DestroyMeAfter::DestroyMeAfter() {
    RegisterOperation(kDestroyOperation, [this] { scene().Destroy(gameObject()); });
}

void DestroyMeAfter::Start() {
    const CoinsCollectSpawner* burst = CoinsCollectSpawner::instance.get();
    if (!burst) {
        Log::Debug("DestroyMeAfter on " + gameObject().name + ": no coin burst to time it by; it stays");
        return;
    }
    // A delayed call rather than a sequence: it goes on if the coin is switched off meanwhile.
    Invoke(kDestroyOperation, burst->TimeFlying + burst->TimeSpwaning);
}

}  // namespace medley
