#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace medley {

class ParticleEffect;

// The podium the race ends on.
class EndResultArea : public Component {
public:
    Ref<GameObject> firstPlace, secondPlace, thirdPlace;
    // Camera placement for two racers; its rotation serves both podiums.
    Ref<GameObject> cameraPosition;
    Ref<GameObject> cameraPosition2;
    Ref<GameObject> firstPodium;
    Ref<GameObject> secondPodium;
    std::vector<Ref<ParticleEffect>> particles;

    void PlayParticles();
    void Setup3Players();
};

}  // namespace medley
