#pragma once
#include <vector>

#include "engine/core/Ref.h"

namespace medley {

class Component;

// Who stops the game clock. The clock stands still while anything holds it (a lesson waiting for
// its touch, the open settings) and runs again only when the last holder lets go, so closing the
// settings in the middle of a lesson leaves the lesson's stop in place, and a lesson answered
// under the open settings leaves the panel's. A holder destroyed without letting go (a reload
// ends the scene under it) holds no more.
class GameClock {
public:
    static void Hold(const Component& holder);
    // From a holder: sets the clock running when nobody else holds it, whatever else wrote it
    // meanwhile. From one that does not hold it: nothing.
    static void Release(const Component& holder);

private:
    static bool HeldBy(const Component& holder);
    static void Prune();
    static void Apply();

    static std::vector<Ref<const Component>> holders_;
};

}  // namespace medley
