#pragma once
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"

namespace medley {

// A racer's outfit, the player's and each opponent's alike: its animation controller, the gear
// each movement state shows, and the body whose one material slot switches between a running
// and a jumping look. The racer components show and hide the gear themselves.
class PlayerRefrences : public Component {
public:
    Ref<AnimationController> animator;
    Ref<GameObject> swimmingObjects;
    Ref<GameObject> jumpFarAdvanced;
    Ref<GameObject> jumpObsBasic;
    Ref<GameObject> jumpStick;
    Ref<GameObject> runningBasic;
    Ref<GameObject> safetyiesobjects;
    Ref<GameObject> skateBoard;
    Ref<MeshRenderer> bodyRedrer;
    int materialBodyIndex = 1;
    Material runMaterial;
    Material jumpMaterial;

    // The body's own material list, taken on the first frame.
    std::vector<Material> bodyMats;

    void Start() override;

    void ChangeToRunMaterial();
    void ChangeToJumpMaterial();
    // For scene wiring such as animation events; an outfit without a stick ignores it.
    void ChangeJumpStickState(bool value);

private:
    void PutOnBody(const Material& look);
};

}  // namespace medley
