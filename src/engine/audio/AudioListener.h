#pragma once
#include <atomic>

namespace medley {

// The ear of the whole app: one volume and one pause over every source. Both are atomics because
// the audio thread reads them while the game writes them; they outlive scene loads.
class AudioListener {
public:
    // 0 silences everything, 1 is full level; values outside are clamped where they are used.
    static inline std::atomic<float> volume{1.0f};
    // Holds every voice where it is (silent, not advancing) until cleared.
    static inline std::atomic<bool> pause{false};

    static void Reset() {
        volume = 1.0f;
        pause = false;
    }
};

}  // namespace medley
