#pragma once
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/ControllerSet.h"
#include "engine/core/Component.h"

namespace medley {

// Runs one ControllerSet for its object: the game drives it only through named parameters, a
// renderer reads the current state and how far into it the object is. Advanced once a frame, in
// LateUpdate, by scaled time: parameters set by Update hooks and sequences act the same frame, and
// at time scale 0 nothing moves and no transition is taken.
class AnimationController : public Component {
public:
    // Multiplies the scaled frame time; 0 holds the pose.
    float speed = 1.0f;

    // Starts the set from its first state. Parameters the new set declares with the same name and
    // type keep their values, so a swap does not drop what the game already set.
    void SetControllerSet(std::shared_ptr<const ControllerSet> set);
    const std::shared_ptr<const ControllerSet>& controllerSet() const { return set_; }

    // A name the set does not declare with that type is logged once per name and ignored; reads
    // of it give false or 0.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // A trigger stays set until a transition uses it or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // Empty without a set.
    const std::string& currentState() const;
    // Seconds of the current state (0 without a set).
    float currentStateLength() const;
    // Seconds since the current state was entered, cycle offset included.
    double stateTime() const { return stateTime_; }
    // 0..1 through a one-shot state (held at 1 at its end); wraps 0..1 for a looping one.
    float normalizedTime() const;

    void LateUpdate() override;

private:
    struct Value {
        bool b = false;
        float f = 0.0f;
        int i = 0;
    };

    // Index of the parameter of that name and type in the set, or -1 after logging.
    int Lookup(std::string_view name, ControllerSet::ParameterType type) const;
    void Advance(double seconds);
    bool Holds(const ControllerSet::ResolvedTransition& t) const;
    void Enter(int state);

    std::shared_ptr<const ControllerSet> set_;
    std::vector<Value> values_;
    int state_ = -1;
    double stateTime_ = 0.0;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace medley
