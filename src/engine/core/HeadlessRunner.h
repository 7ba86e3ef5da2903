#pragma once
#include <glm/glm.hpp>

#include "engine/core/Input.h"
#include "engine/core/Scene.h"

namespace medley {

// Runs a scene with no window: exactly 1/60 s a frame, input injected between frames. A fresh
// runner resets the process-wide clock and input, so every run starts from the same state.
class HeadlessRunner {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // Registers the builder as scene 0 and loads it.
    explicit HeadlessRunner(SceneBuilder builder);

    Scene& scene() { return scene_; }

    void Step(int frames = 1);
    // Steps whole frames until at least this many unscaled seconds have passed.
    void StepSeconds(double seconds);

    // Input for the next frame.
    void PointerDown(glm::vec2 position) { Input::PressPointer(position); }
    void PointerMove(glm::vec2 position) { Input::MovePointer(position); }
    void PointerUp(glm::vec2 position) { Input::ReleasePointer(position); }
    void KeyDown(Key k) { Input::PressKey(k); }
    void KeyUp(Key k) { Input::ReleaseKey(k); }
    // Down in one frame, up in the next.
    void Tap(glm::vec2 position);
    void PressKey(Key k);

private:
    Scene scene_;
};

}  // namespace medley
