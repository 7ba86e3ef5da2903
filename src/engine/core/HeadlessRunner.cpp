/*
 * Runs a scene without a front-end, in frames of a fixed length and with simulated input.
 */
#include "engine/core/HeadlessRunner.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace medley {

HeadlessRunner::HeadlessRunner(SceneBuilder builder) {
    // Time, input and screen are shared global state, so they are cleared before the scene loads
    // and can read them.
    Time::Reset();
    Input::Reset();
    Screen::Reset();
    scene_.RegisterScene(0, std::move(builder));
    scene_.LoadScene(0);
}

void HeadlessRunner::Step(int frames) {
    for (int i = 0; i < frames; ++i) scene_.Frame(kFrameSeconds);
}

void HeadlessRunner::StepSeconds(double seconds) {
    // Rounds up to whole frames. The small subtraction keeps a quotient such as 3.0000000001,
    // meant as 3, from becoming 4.
    Step(static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-9)));
}

void HeadlessRunner::Tap(glm::vec2 position) {
    PointerDown(position);
    // The frame between press and release lets the scene see the pointer held.
    Step();
    PointerUp(position);
    Step();
}

void HeadlessRunner::PressKey(Key k) {
    KeyDown(k);
    Step();
    KeyUp(k);
    Step();
}

}  // namespace medley
