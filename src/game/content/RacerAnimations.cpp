/*
 * Builds three controller sets that share their states, parameters and transitions and differ in
 * name and in the figures that the cadence scales. A trigger can start a one-off move from any
 * state; the four jump moves then lead back to Run, and from there three bools steer between Idle,
 * Run, Swim and Skate. The sets are made on the first request and handed out as const, so racers
 * can share them.
 */
#include "game/content/RacerAnimations.h"

#include <string>

namespace medley {

namespace {
using Kind = ControllerSet::Condition::Kind;

// The cadence multiplies the figure of Run, Swim and Skate and leaves the other states alone: Run
// gets 0.66 at 1.0, about 0.59 at 0.9 and about 0.74 at 1.12.
std::shared_ptr<const ControllerSet> MakeVariant(const std::string& name, float cadence) {
    auto set = std::make_shared<ControllerSet>(name);
    for (const char* b : {"run", "swim", "skate"}) set->AddBool(b);
    for (const char* t : {"preJump", "jumpair", "jumpobstacle", "gymnastics", "stumble", "lose", "runhi5", "win"})
        set->AddTrigger(t);
    set->AddFloat("offset");

    set->AddState({"Idle", 2.0f, true});
    set->AddState({"Run", 0.66f * cadence, true, "offset"});
    set->AddState({"Swim", 1.1f * cadence, true, "offset"});
    set->AddState({"Skate", 0.9f * cadence, true, "offset"});
    set->AddState({"PreJump", 0.35f, false});
    set->AddState({"JumpAir", 1.0f, false});
    set->AddState({"JumpObstacle", 2.0f, false});
    set->AddState({"Vault", 1.85f, false});
    set->AddState({"Stumble", 1.2f, false});
    set->AddState({"Lose", 1.5f, true});
    set->AddState({"HighFive", 0.75f, true});
    set->AddState({"Win", 1.2f, true});

    // Moves that interrupt whatever runs; the stumble, loss and win poses are final.
    const std::pair<const char*, const char*> oneShots[] = {
        {"preJump", "PreJump"}, {"jumpair", "JumpAir"},   {"jumpobstacle", "JumpObstacle"}, {"gymnastics", "Vault"},
        {"stumble", "Stumble"}, {"lose", "Lose"},         {"runhi5", "HighFive"},           {"win", "Win"},
    };
    for (const auto& [trigger, state] : oneShots)
        set->AddTransition({ControllerSet::kAnyState, state, {{Kind::Trigger, trigger}}, false, false});
    // These carry no condition and go to Run whatever the bools say; a racer who lands with swim
    // set goes on from Run to Swim.
    for (const char* jump : {"PreJump", "JumpAir", "JumpObstacle", "Vault"})
        set->AddTransition({jump, "Run", {}, true});

    // Locomotion follows the three bools; swim and skate win over plain running.
    for (const char* from : {"Idle", "Run", "Swim", "Skate"}) {
        const std::string f = from;
        // For any mix of the bools exactly one target fits, so the order of these transitions does
        // not matter. With run, skate and swim all set, Skate and Run are ruled out by swim and
        // Swim remains. A new locomotion bool has to be added as IfFalse to the targets it
        // outranks, or two of them would fit at once.
        if (f != "Swim") set->AddTransition({f, "Swim", {{Kind::IfTrue, "swim"}}});
        if (f != "Skate") set->AddTransition({f, "Skate", {{Kind::IfTrue, "skate"}, {Kind::IfFalse, "swim"}}});
        if (f != "Run")
            set->AddTransition({f, "Run", {{Kind::IfTrue, "run"}, {Kind::IfFalse, "swim"}, {Kind::IfFalse, "skate"}}});
        if (f != "Idle")
            set->AddTransition({f, "Idle", {{Kind::IfFalse, "run"}, {Kind::IfFalse, "swim"}, {Kind::IfFalse, "skate"}}});
    }
    return set;
}
}  // namespace

const std::vector<std::shared_ptr<const ControllerSet>>& RacerAnimations::Variants() {
    // A function-local static is built once, so the returned reference stays valid and repeated
    // calls build nothing.
    static const std::vector<std::shared_ptr<const ControllerSet>> variants{
        MakeVariant("RacerSteady", 1.0f), MakeVariant("RacerQuick", 0.9f), MakeVariant("RacerLong", 1.12f)};
    return variants;
}

}  // namespace medley
