#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace medley {

// One coin of a burst: spins about its z axis from its first frame and, a second later (when its
// slide out of the start point has ended), hops to the burst's end point while shrinking to
// nothing. Its settings come from CoinsCollectSpawner::instance on that first frame.
class Spawner : public Component {
public:
    static constexpr const char* kHopOperation = "transform_pickup";
    static constexpr float kHopDelay = 1.0f;
    static constexpr int kHopVibration = 25;

    float speed = 15.0f;  // degrees a second
    float Time2 = 0.0f;
    float JumpPower = 0.1f;
    int numberOfJumps = 1;
    glm::vec3 PointEnd{0.0f};
    // The local Euler angles as last worked out.
    glm::vec3 euler{0.0f};

    Spawner();

    void Start() override;

    void transform_pickup();

private:
    Sequence Spin();
};

}  // namespace medley
