#pragma once

namespace medley {

class Scene;

// What keys and pad buttons do in the game: the same clicks a finger would make.
class KeyActions {
public:
    static constexpr int kStateKeys = 6;

    // Clicks the index-th state button (0 first, in on-screen order); false when there is none, it
    // takes no click now or something over it would stop a tap.
    static bool PressStateButton(Scene& scene, int index);
    // Clicks the main button of the panel on screen: the first live, reachable one of the ad's and
    // the settings' close, start, next, restart and close. False when none shows.
    static bool PressMainButton(Scene& scene);
};

}  // namespace medley
