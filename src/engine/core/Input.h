#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace medley {

enum class Key { Num1, Num2, Num3, Num4, Num5, Num6, Space, Enter, Escape, Left, Right, Up, Down, Count };

// This frame's pointer and keys, set by the front-end (or the headless runner) before the frame.
// "Down" and "Up" hold for the one frame in which the change happened. Pointer positions are in
// window pixels, origin at the bottom left.
class Input {
public:
    // A press or release of the pointer, in the order they came this frame.
    struct PointerChange {
        bool press;
        glm::vec2 position;
    };

    static bool GetPointerDown() { return pointerDown_; }
    static bool GetPointer() { return pointerHeld_; }
    static bool GetPointerUp() { return pointerUp_; }
    static glm::vec2 pointerPosition() { return pointerPosition_; }
    // Every press and release since the frame began, so two taps inside one frame are not one.
    static const std::vector<PointerChange>& pointerChanges() { return pointerChanges_; }

    static bool GetKeyDown(Key k) { return keys_[Index(k)].down; }
    static bool GetKey(Key k) { return keys_[Index(k)].held; }
    static bool GetKeyUp(Key k) { return keys_[Index(k)].up; }

    // Front-end side.
    static void PressPointer(glm::vec2 position);
    static void MovePointer(glm::vec2 position);
    static void ReleasePointer(glm::vec2 position);
    static void PressKey(Key k);
    static void ReleaseKey(Key k);
    // Clears the one-frame flags; the scene calls it as the frame ends.
    static void EndFrame();
    static void Reset();

private:
    struct KeyState {
        bool down = false, held = false, up = false;
    };
    static constexpr int Index(Key k) { return static_cast<int>(k); }

    static bool pointerDown_, pointerHeld_, pointerUp_;
    static glm::vec2 pointerPosition_;
    static std::vector<PointerChange> pointerChanges_;
    static KeyState keys_[static_cast<int>(Key::Count)];
};

}  // namespace medley
