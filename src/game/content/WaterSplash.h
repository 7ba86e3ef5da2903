#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace medley {

class GameObject;

// The splash where a racer goes into a pool: a ring of foam spreading and fading on the water and
// drops thrown up and falling back, at the lane of the racer who entered. Sits on a trigger volume
// across the pool's near edge; each lane has its own rig, hidden between splashes. Drawn from no
// random numbers; changes nothing in the race.
class WaterSplash : public Component {
public:
    float duration = 0.7f;
    // One a lane, each a ring and drops as its children, with the lane's x as its own.
    std::vector<Ref<GameObject>> rigs;

    void OnTriggerEnter(Collider& other) override;
    void Update() override;

private:
    std::vector<float> ages_;  // seconds into each rig's splash; below 0 when idle
};

}  // namespace medley
