#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/core/PlayerState.h"

namespace medley {

// Root of every track area: the state it asks of a racer, where the next area starts, and the
// third lane shown only in three-racer races.
class GroundArea : public Component {
public:
    explicit GroundArea(PlayerState state = PlayerState::idle) : playerState(state) {}

    PlayerState playerState;
    Ref<GameObject> endPoint;
    Ref<GameObject> thirdPart;

    void SetThirdPartState(bool value);
    virtual void OnPlayerEnterArea() {}
};

}  // namespace medley
