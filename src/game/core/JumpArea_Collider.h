#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/core/JumpType.h"
#include "game/core/PlayerState.h"

namespace medley {

// A jump zone: the jump an opponent makes here, the state the player needs for its own jump, and
// the landing point along the track.
class JumpArea_Collider : public Component {
public:
    JumpType jumpType = JumpType::air;
    PlayerState playerState = PlayerState::idle;
    Ref<GameObject> endJumpPoint;
};

}  // namespace medley
