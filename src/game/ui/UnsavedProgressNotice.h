#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace medley {

// Shows `notice` while the store holds writes that never reached lasting storage (a full disk, a
// folder that cannot be written): the game plays on from memory, and the player should know.
class UnsavedProgressNotice : public Component {
public:
    Ref<GameObject> notice;

    void Start() override { Sync(); }
    void LateUpdate() override { Sync(); }

private:
    void Sync();
};

}  // namespace medley
