#pragma once
#include <memory>
#include <string>

#include "engine/ui/Sprite.h"
#include "game/core/PlayerState.h"

namespace medley {

// The picture and display name of one movement state, for the skill unlock panel.
struct SkillData {
    PlayerState playerState = PlayerState::idle;
    std::shared_ptr<const Sprite> image;
    std::string name;
};

}  // namespace medley
