/*
 * Turns a movement state into gear, animation, body material and speed by looking up one row of a
 * constant table. Of finds the row, and its methods apply it to whatever racer is passed in. They
 * are const and keep nothing between calls, so several racers can share a row.
 */
#include "game/characters/StateLook.h"

namespace medley {

namespace {
using R = PlayerRefrences;
using Speed = StateLook::Speed;
using Loop = StateLook::Loop;

// state, gear, animation bool, afloat, jump material, speed, loop sound, run smoke, opponent's stick
constexpr StateLook kLooks[] = {
    {PlayerState::idle, {}, nullptr, false, false, Speed::unchanged, Loop::none, false, false},
    {PlayerState::runningNormal, {&R::runningBasic}, nullptr, false, false, Speed::running, Loop::run, true, false},
    {PlayerState::jumpingObstacle, {&R::safetyiesobjects, &R::jumpFarAdvanced}, nullptr, false, true,
     Speed::unchanged, Loop::none, true, true},
    {PlayerState::jumpingInAir, {&R::safetyiesobjects, &R::jumpObsBasic}, nullptr, false, true, Speed::unchanged,
     Loop::none, true, false},
    {PlayerState::swimming, {&R::swimmingObjects}, "swim", true, false, Speed::unchanged, Loop::swim, false, false},
    {PlayerState::endLine, {}, nullptr, false, false, Speed::unchanged, Loop::none, false, false},
    {PlayerState::skateBoard, {&R::skateBoard, &R::safetyiesobjects, &R::runningBasic}, "skate", false, false,
     Speed::skate, Loop::skate, true, false},
    {PlayerState::gymnastics, {&R::safetyiesobjects, &R::jumpFarAdvanced}, nullptr, false, true, Speed::unchanged,
     Loop::none, true, false},
};
}  // namespace

const StateLook& StateLook::Of(PlayerState state) {
    for (const StateLook& look : kLooks)
        if (look.state == state) return look;
    // A state with no row gets the first one, so idle has to stay at the top of the table.
    return kLooks[0];
}

// Rows can share gear: runningNormal and skateBoard both list runningBasic. Take the old state off
// before putting the new one on, or the shared piece ends up hidden.
void StateLook::Wear(PlayerRefrences* outfit, AnimationController* animator, bool on) const {
    if (outfit)
        for (Gear g : gear)
            if (g && outfit->*g) (outfit->*g)->SetActive(on);
    if (animator && animationBool) animator->SetBool(animationBool, on);
}

void StateLook::DressBody(PlayerRefrences* outfit) const {
    if (!outfit) return;
    if (jumpMaterial) outfit->ChangeToJumpMaterial();
    else outfit->ChangeToRunMaterial();
}

float StateLook::SpeedOnEntering(float current, float running, float skate) const {
    switch (speed) {
        case Speed::running: return running;
        case Speed::skate: return skate;
        case Speed::unchanged: break;
    }
    return current;
}

// With a start speed of 1.6, leaving skateBoard gives 1.6, while leaving swimming keeps the
// current speed.
float StateLook::SpeedOnLeaving(float current, float start) const {
    return speed == Speed::unchanged ? current : start;
}

}  // namespace medley
