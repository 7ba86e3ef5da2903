#include "game/content/CameraContent.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/DirectionalLight.h"
#include "engine/tween/TweenAnimation.h"
#include "game/characters/CameraFollow.h"
#include "game/characters/CameraShake.h"
#include "game/core/LevelManager.h"

namespace medley {

namespace {
// Fills in what the rig follows and turns once the whole scene is built, so the scene builder may
// make the player and the light after the camera. Sits before CameraFollow on the rig, so its first
// frame comes first and the follow takes its menu offset from the player.
class CameraRigWiring : public Component {
public:
    void Start() override {
        CameraFollow* follow = GetComponent<CameraFollow>();
        if (!follow) return;
        if (!follow->target) {
            if (GameObject* player = scene().Find("Player")) follow->target = player;
            else Log::Debug("CameraRig: no \"Player\" object to follow");
        }
        if (follow->directionaLight) return;
        if (auto* light = scene().FindObjectOfType<DirectionalLight>()) follow->directionaLight = light->gameObject();
    }
};

// Keeps the race view on the lanes the level uses. The level is built by the game manager's first
// frame, which comes before this one, and before any tap of that frame is handled.
class RaceViewFraming : public Component {
public:
    void Start() override { Frame(); }
    void LateUpdate() override { Frame(); }

private:
    void Frame() {
        const bool three = LevelManager::instance && LevelManager::instance->is3Players;
        const glm::vec3 playerStart{TrackLayout::kPlayerLaneX, 0.0f, TrackLayout::kStartZ};
        transform().SetLocalPosition(playerStart +
                                     (three ? CameraContent::kRaceOffsetThree : CameraContent::kRaceOffset));
    }
};

// The Euler angles (engine order) that look from one point at another.
glm::vec3 LookAt(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 d = to - from;
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    const float pitch = glm::degrees(std::atan2(-d.y, std::hypot(d.x, d.z)));
    return {pitch, yaw, 0.0f};
}

TweenAnimation& AddShake(GameObject& camera) {
    auto& shake = camera.AddComponent<TweenAnimation>();
    shake.kind = TweenAnimation::Kind::ShakePosition;
    // A steady tremble for as long as the racer stays in the wrong state.
    shake.value = {0.12f, 0.12f, 0.0f};
    shake.duration = 0.5f;
    shake.vibrato = 30;
    shake.ease = Ease::Linear;
    shake.loops = -1;
    shake.autoPlay = false;
    return shake;
}
}  // namespace

GameObject& AddCamera(Scene& s) {
    GameObject& rig = s.CreateObject("CameraRig");
    rig.transform().SetPosition(CameraContent::kMenuPosition);
    rig.transform().SetEulerAngles(LookAt(CameraContent::kMenuPosition, CameraContent::kStartFocus));

    GameObject& view = s.CreateObject("CameraGameView");
    // A root object, so its local pose is the world pose the rig (also a root) takes.
    const glm::vec3 playerStart{TrackLayout::kPlayerLaneX, 0.0f, TrackLayout::kStartZ};
    view.transform().SetLocalPosition(playerStart + CameraContent::kRaceOffset);
    view.transform().SetLocalEulerAngles(CameraContent::kRaceEuler);
    view.AddComponent<RaceViewFraming>();

    GameObject& camera = s.CreateObject("MainCamera", &rig.transform());
    camera.tag = Camera::kMainCameraTag;
    camera.transform().SetLocalPosition(glm::vec3(0.0f));
    camera.AddComponent<Camera>();
    TweenAnimation& shake = AddShake(camera);
    camera.AddComponent<CameraShake>();

    rig.AddComponent<CameraRigWiring>();
    auto& follow = rig.AddComponent<CameraFollow>();
    follow.cameraShakeAnim = shake;
    follow.camTrans = camera;
    follow.gameView = view;
    return rig;
}

}  // namespace medley
