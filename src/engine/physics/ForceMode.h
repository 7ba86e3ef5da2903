#pragma once

namespace medley {

// How Body::AddForce reads its vector.
enum class ForceMode {
    Force,           // newtons, held for the whole step: divided by mass
    Acceleration,    // metres per second squared, held for the whole step, mass ignored
    Impulse,         // newton-seconds, at once: divided by mass
    VelocityChange,  // metres per second, at once, mass ignored
};

}  // namespace medley
