/*
 * Moves the camera rig after a target at an offset measured from their positions. Start measures
 * it but holds the rig still; RecalculateOffset measures again and lets FixedUpdate follow.
 * GotoGameView tweens the rig itself, while StopShaking resets only the camera inside it, so shake
 * and follow do not overwrite each other.
 */
#include "game/characters/CameraFollow.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace medley {

void CameraFollow::Awake() {
    // A second rig is left alone: only the first one answers the race.
    if (!instance) instance = this;
}

void CameraFollow::Start() {
    if (!target) return;
    offset = transform().position() - target->transform().position();
    // The menu shows the racer standing; following begins with the race.
    stopFollowing = true;
}

void CameraFollow::FixedUpdate() {
    if (!target || stopFollowing) return;
    const glm::vec3 t = target->transform().position();
    const glm::vec3 r = transform().position();
    const float dt = Time::deltaTime();
    // Sideways the rig keeps exactly in line, so the racer never drifts in the narrow portrait frame.
    const float x = t.x + offset.x;
    // Each axis keeps its own velocity between steps, which the smoothing needs to continue
    // evenly. The floor applies to the smoothed result: with minYPos at -2, a height of -2.6
    // becomes -2.
    const float y = std::max(minYPos, SmoothDamp(r.y, t.y + offset.y, yVelocity, SmoothTime, dt));
    const float z = SmoothDamp(r.z, t.z + offset.z, zVelocity, SmoothTime, dt);
    transform().SetPosition({x, y, z});
}

// Following should be off while the move runs, since FixedUpdate sets the same position.
void CameraFollow::GotoGameView() {
    if (gameView) {
        const Transform& view = gameView->transform();
        Tweens::LocalMove(transform(), view.localPosition(), kGameViewSeconds);
        Tweens::LocalRotate(transform(), view.localEulerAngles(), kGameViewSeconds);
    } else {
        Log::Debug("CameraFollow::GotoGameView: no gameView set; the rig stays where it is");
    }
    if (!moveLight) return;
    if (directionaLight) Tweens::Rotate(directionaLight->transform(), kGameViewLightEuler, kGameViewSeconds);
    else Log::Debug("CameraFollow::GotoGameView: moveLight is on but no directionaLight is set");
}

void CameraFollow::RecalculateOffset() {
    if (!target) {
        Log::Debug("CameraFollow::RecalculateOffset: no target to follow");
        return;
    }
    // Measured from where the rig stands now, so following starts without a jump; called in
    // mid-move, it would fix a halfway offset.
    offset = transform().position() - target->transform().position();
    stopFollowing = false;
}

void CameraFollow::StopFollowing() { stopFollowing = true; }

void CameraFollow::SetTarget(Transform& trans) {
    target = trans.gameObject();
    // Leaves stopFollowing as it was, so a new target alone does not start the rig.
    offset = transform().position() - trans.position();
}

void CameraFollow::StartShaking() {
    if (cameraShakeAnim) cameraShakeAnim->Restart();
    else Log::Debug("CameraFollow::StartShaking: no cameraShakeAnim set");
}

void CameraFollow::StopShaking() {
    if (cameraShakeAnim) cameraShakeAnim->Pause();
    // Pausing leaves the camera wherever the shake had it, so it is put back to its rest position.
    if (camTrans) camTrans->transform().SetLocalPosition(glm::vec3(0.0f));
    else Log::Debug("CameraFollow::StopShaking: no camTrans set");
}

}  // namespace medley
