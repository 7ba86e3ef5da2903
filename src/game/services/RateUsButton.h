#pragma once
#include <string>

#include "engine/core/Component.h"

namespace medley {

// Opens the game's store page so the player can rate it.
class RateUsButton : public Component {
public:
    // Scene settings. Only the Android page is opened; the iOS one is kept for an iOS build.
    std::string android_link;
    std::string ios_link;

    void OnButtonPressed();
};

}  // namespace medley
