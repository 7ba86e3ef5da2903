#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/gfx/Camera.h"

namespace medley {

// A free-standing shaker: jitters a camera's world position by repeated random steps for a while,
// then puts it back. Wired to buttons and animation events in the scene; the race never calls it.
class CameraShake : public Component {
public:
    static inline Ref<CameraShake> instance;

    // Scene settings.
    float shakeTime = 0.5f;
    float shakeMagnetude = 0.05f;
    // The camera on this object when unset.
    Ref<Camera> mainCamera;
    float endshakeTime = 0.5f;
    float endshakeMagnetude = 0.1f;

    // Run time.
    glm::vec3 cameraInitialPosition{0.0f};

    static constexpr float kStepInterval = 0.005f;
    static constexpr float kStopDelay = 0.1f;

    CameraShake();

    void Awake() override;
    void Start() override;

    void ShakeIt();
    void WeakShake();
    void ShakeItDeath();
    void ShakeItIEnumerator();
    void StartShaking();
    void StopShaking();

private:
    // The steps run by name through delayed and repeating calls.
    void StartCameraShaking();
    void StopCameraShaking();
    void StartEndCameraShaking();
    void StopEndCameraShaking();

    // Both false, with a log line, when there is no camera to shake.
    bool Record(const char* operation);
    bool RandomStep(float magnitude, const char* step);
    void PutBack(const char* step);
    Sequence ShakeEveryFrame();
};

}  // namespace medley
