#pragma once
#include <array>

#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"
#include "game/characters/PlayerRefrences.h"
#include "game/core/PlayerState.h"

namespace medley {

// What a movement state shows and sets on a racer, the player's and the opponents' alike. Entering
// a state puts all of it on; leaving the state takes the same things off again.
struct StateLook {
    using Gear = Ref<GameObject> PlayerRefrences::*;
    // The speed setting the state runs at; leaving a state that sets one falls back to the start speed.
    enum class Speed { unchanged, running, skate };
    // The player's looping movement sound.
    enum class Loop { none, run, skate, swim };

    PlayerState state;
    std::array<Gear, 3> gear;  // unused slots are null
    const char* animationBool;  // null: none
    // Afloat: the capsule sits higher and the swim spray plays.
    bool afloat;
    bool jumpMaterial;
    Speed speed;
    Loop loop;
    // The player's run smoke.
    bool runSmoke;
    // The opponent brings its stick out with the hurdle state; the player's comes out at a hurdle
    // area's start whatever its state. Either puts it away on landing an obstacle jump.
    bool opponentStick;

    // The row of a state; idle and end-line show and set nothing.
    static const StateLook& Of(PlayerState state);

    // Shows (or hides) the state's gear and sets (or clears) its animation bool.
    void Wear(PlayerRefrences* outfit, AnimationController* animator, bool on) const;
    // The body's running or jumping look.
    void DressBody(PlayerRefrences* outfit) const;
    // The forward speed on entering the state, and on leaving it.
    float SpeedOnEntering(float current, float running, float skate) const;
    float SpeedOnLeaving(float current, float start) const;
};

}  // namespace medley
