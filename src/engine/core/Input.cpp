/*
 * Holds pointer and key state in process-wide statics. The setters raise a one-frame flag only
 * when the held state really changes, and EndFrame drops the flags while the held state carries
 * on. A press and release between two EndFrame calls leave both flags set and held false.
 */
#include "engine/core/Input.h"

namespace medley {

bool Input::pointerDown_ = false;
bool Input::pointerHeld_ = false;
bool Input::pointerUp_ = false;
glm::vec2 Input::pointerPosition_{0.0f};
std::vector<Input::PointerChange> Input::pointerChanges_;
Input::KeyState Input::keys_[static_cast<int>(Key::Count)];

void Input::PressPointer(glm::vec2 position) {
    pointerPosition_ = position;
    if (!pointerHeld_) {
        pointerDown_ = true;
        pointerChanges_.push_back({true, position});
    }
    pointerHeld_ = true;
}

void Input::MovePointer(glm::vec2 position) { pointerPosition_ = position; }

void Input::ReleasePointer(glm::vec2 position) {
    pointerPosition_ = position;
    if (pointerHeld_) {
        pointerUp_ = true;
        pointerChanges_.push_back({false, position});
    }
    pointerHeld_ = false;
}

void Input::PressKey(Key k) {
    KeyState& s = keys_[Index(k)];
    if (!s.held) s.down = true;
    s.held = true;
}

void Input::ReleaseKey(Key k) {
    KeyState& s = keys_[Index(k)];
    if (s.held) s.up = true;
    s.held = false;
}

void Input::EndFrame() {
    pointerDown_ = pointerUp_ = false;
    pointerChanges_.clear();
    for (KeyState& s : keys_) s.down = s.up = false;
}

// Clears the held state directly, not through the release calls, and EndFrame drops the rest, so
// no up flag or release entry is left behind.
void Input::Reset() {
    pointerHeld_ = false;
    pointerPosition_ = glm::vec2(0.0f);
    for (KeyState& s : keys_) s.held = false;
    EndFrame();
}

}  // namespace medley
