#pragma once
#include "game/core/JumpType.h"
#include "game/core/PlayerState.h"

namespace medley {

// Who is jumping: the two racers share every step of a jump and differ only in its timing.
enum class RacerKind { player, opponent };

// How one kind of jump goes, for either racer. One row per jump type; the player picks the row by
// the state its zone asks for, an opponent by the zone's jump type.
struct JumpMove {
    struct Timing {
        float firstWait;         // standing in the zone before take-off
        float power;             // arc height
        float duration;          // of the arc itself
        float waitAfterTakeOff;  // until the racer runs on
    };

    JumpType type;
    PlayerState state;    // the state whose zone starts this jump for the player
    const char* kind;     // as the event feed names it
    const char* trigger;  // animation trigger at take-off
    // Only the hurdle jump carries the stick, and puts it away on landing.
    bool usesStick;
    Timing player;
    // Tuned on their own: the obstacle jump holds an opponent a quarter second longer.
    Timing opponent;

    const Timing& For(RacerKind racer) const { return racer == RacerKind::player ? player : opponent; }

    // The row of a jump type; null for a value outside the three.
    static const JumpMove* Of(JumpType type);
    // The row a state jumps by; null for states that do not jump.
    static const JumpMove* ForState(PlayerState state);
};

}  // namespace medley
