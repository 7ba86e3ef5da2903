#pragma once
#include "engine/core/Component.h"

namespace medley {

class GroundArea;

// A computer racer. For now it only takes the race calls; running comes with the opponents.
class EnemyCharcter : public Component {
public:
    void StartMoving(Transform& endLinePoint, GroundArea& startArea) {
        (void)endLinePoint;
        (void)startArea;
        isPlaying = true;
    }
    void LossAnim() { isPlaying = false; }
    void DisableStateGoRunning() {}

    bool isPlaying = false;
};

}  // namespace medley
