#pragma once
#include "game/content/SceneSettings.h"

namespace medley {

class Scene;

// Builds the game scene (scene 0): the managers, the road holder, the racers, the camera and the
// HUD, wired to the templates of the track, the buttons and the effects.
class GameScene {
public:
    static constexpr int kIndex = 0;

    static void Build(Scene& scene, const SceneSettings& settings);
    // Registers the builder as scene 0 with these settings (copied).
    static void Register(Scene& scene, const SceneSettings& settings);
};

}  // namespace medley
