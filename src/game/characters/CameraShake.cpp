/*
 * Shakes a camera by adding random steps to its position, then returns it to the place saved by
 * Record. Timed shakes repeat a named step and schedule a named stop; StartShaking repeats until
 * StopShaking is called, and ShakeItIEnumerator steps once a frame in a sequence. The different
 * shakes share one saved position.
 */
#include "game/characters/CameraShake.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace medley {

namespace {
// These names tie Invoke, InvokeRepeating and CancelInvoke to the operations registered in the
// constructor. The ordinary and the end shake have separate pairs, so stopping one does not cancel
// the other's steps.
constexpr const char* kStartStep = "StartCameraShaking";
constexpr const char* kStopStep = "StopCameraShaking";
constexpr const char* kStartEndStep = "StartEndCameraShaking";
constexpr const char* kStopEndStep = "StopEndCameraShaking";
}  // namespace

CameraShake::CameraShake() {
    RegisterOperation(kStartStep, [this] { StartCameraShaking(); });
    RegisterOperation(kStopStep, [this] { StopCameraShaking(); });
    RegisterOperation(kStartEndStep, [this] { StartEndCameraShaking(); });
    RegisterOperation(kStopEndStep, [this] { StopEndCameraShaking(); });
}

void CameraShake::Awake() {
    if (instance) {
        scene().Destroy(gameObject());
        return;
    }
    instance = this;
}

void CameraShake::Start() {
    // A camera already set is kept; only otherwise is one looked for on this object.
    if (!mainCamera) mainCamera = GetComponent<Camera>();
}

void CameraShake::ShakeIt() {
    // Must come before the first step, because the stop returns the camera to what is saved here.
    if (!Record("ShakeIt")) return;
    InvokeRepeating(kStartStep, 0.0f, kStepInterval);
    Invoke(kStopStep, shakeTime);
}

void CameraShake::WeakShake() { ShakeIt(); }

void CameraShake::ShakeItDeath() {
    if (!Record("ShakeItDeath")) return;
    InvokeRepeating(kStartEndStep, 0.0f, kStepInterval);
    Invoke(kStopEndStep, endshakeTime);
}

void CameraShake::ShakeItIEnumerator() {
    if (!Record("ShakeItIEnumerator")) return;
    StartSequence(ShakeEveryFrame());
}

void CameraShake::StartShaking() {
    if (!Record("StartShaking")) return;
    InvokeRepeating(kStartStep, 0.0f, kStepInterval);
}

// Goes through Invoke, so steps may continue until kStopDelay has passed.
void CameraShake::StopShaking() { Invoke(kStopStep, kStopDelay); }

void CameraShake::StartCameraShaking() { RandomStep(shakeMagnetude, kStartStep); }

void CameraShake::StopCameraShaking() {
    // Cancelled before the camera is put back, or a later step would move it away again.
    CancelInvoke(kStartStep);
    PutBack(kStopStep);
}

void CameraShake::StartEndCameraShaking() { RandomStep(endshakeMagnetude, kStartEndStep); }

void CameraShake::StopEndCameraShaking() {
    CancelInvoke(kStartEndStep);
    PutBack(kStopEndStep);
}

bool CameraShake::Record(const char* operation) {
    if (!mainCamera) {
        Log::Debug(std::string("CameraShake::") + operation + ": no camera to shake on " + gameObject().name);
        return false;
    }
    cameraInitialPosition = mainCamera->transform().position();
    return true;
}

bool CameraShake::RandomStep(float magnitude, const char* step) {
    if (!mainCamera) {
        // The camera went while a shake repeated; one line, not one a step.
        CancelInvoke(step);
        Log::Debug(std::string("CameraShake ") + step + ": the camera is gone");
        return false;
    }
    Transform& camera = mainCamera->transform();
    // Each value r becomes an offset of r * 2 * magnitude - magnitude: with magnitude 0.2, 0 gives
    // -0.2, 0.5 gives 0 and 0.75 gives 0.1. Depth is left unchanged.
    const float r1 = Random::value();
    const float r2 = Random::value();
    // Steps add up from where the camera is: a random walk that only a stop undoes.
    camera.SetPosition(camera.position() +
                       glm::vec3(r1 * 2.0f * magnitude - magnitude, r2 * 2.0f * magnitude - magnitude, 0.0f));
    return true;
}

void CameraShake::PutBack(const char* step) {
    // Sets a world position outright, so any other movement of the camera during the shake is
    // undone too.
    if (mainCamera) mainCamera->transform().SetPosition(cameraInitialPosition);
    else Log::Debug(std::string("CameraShake ") + step + ": the camera is gone");
}

Sequence CameraShake::ShakeEveryFrame() {
    // Counts the frame's scaled time, so a paused game (time scale 0) keeps it going.
    float t = 0.0f;
    while (t < shakeTime) {
        // Without a camera there is nothing to put back, so the sequence ends at once.
        if (!RandomStep(shakeMagnetude, "ShakeItIEnumerator")) co_return;
        // Time is added after the step, so any shakeTime above zero gives at least one step.
        t += Time::deltaTime();
        co_await NextFrame();
    }
    PutBack("ShakeItIEnumerator");
}

}  // namespace medley
