#pragma once
#include <glm/glm.hpp>

namespace medley {

class Scene;

// What the window and the page show over a replay: a "Replay" mark at the top, and, after a tap
// (the player's input goes nowhere else while a replay plays), the offer "Race this level". Its
// canvas takes no presses, so the replay's own taps land as they did in the race; a press is
// answered here, by where it falls.
class ReplayOverlay {
public:
    // Under the pause screen, over the game and its ad screens.
    static constexpr int kSortOrder = 190;
    enum class Choice { none, offered, race };

    // Into a scene being built; hidden.
    static void Add(Scene& scene);
    // The mark on or off (the offer goes with it).
    static void Show(Scene& scene, bool replaying);
    // A press in window pixels (origin bottom left) during a replay: on the offer, race; else the
    // offer shows.
    static Choice Press(Scene& scene, glm::vec2 pixels);
    // A key during a replay: the main key (Space, Enter) races once the offer shows; any key
    // shows it.
    static Choice Key(Scene& scene, bool mainKey);
};

}  // namespace medley
