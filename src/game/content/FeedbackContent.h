#pragma once
#include "engine/core/Scene.h"

namespace medley {

class EmojiParticles_Manager;

// What a state choice shows over the race, on the HUD canvas above the in-game holder: the emoji
// bursts, the full-screen flash (red on a bad burst, gold on a good one), the warning sign that
// blinks over the racer's head after a bad one (in the in-game holder, hidden with it), and the
// pop-up word for a good choice.
class FeedbackContent {
public:
    static void Add(Scene& scene, Transform& canvas, Transform& inGame, GameObject& racer,
                    EmojiParticles_Manager& emoji);
};

}  // namespace medley
