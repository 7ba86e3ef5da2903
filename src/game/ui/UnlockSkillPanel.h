#pragma once
#include "engine/core/Component.h"
#include "game/core/PlayerState.h"

namespace medley {

// The skill unlock announcement. For now it keeps what it was asked to show.
class UnlockSkillPanel : public Component {
public:
    void SetSkillFillValue(float value) { fill = value; }
    void SetSkillData(PlayerState state) { skill = state; }

    float fill = 1.0f;
    PlayerState skill = PlayerState::idle;
};

}  // namespace medley
