/*
 * Runs a small state machine over a shared ControllerSet, which holds the states, transitions and
 * parameter declarations, while the controller keeps its own parameter values, current state and
 * time in it. Game code sets parameters by name; LateUpdate then advances the time and takes at
 * most one transition whose conditions hold. The values run parallel to the set's parameters, so
 * an index from the set is good for both, and SetControllerSet replaces the two together. Without
 * a set, or with one that has no states, the state is -1 and advancing does nothing.
 */
#include "engine/anim/AnimationController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace medley {

namespace {
using Type = ControllerSet::ParameterType;
using Kind = ControllerSet::Condition::Kind;

// Frame times summed in floats land a hair short of a state's length; count that as the end.
constexpr double kEndSlack = 1e-6;

const char* TypeWord(Type type) {
    switch (type) {
        case Type::Bool: return "bool";
        case Type::Trigger: return "trigger";
        case Type::Float: return "float";
        case Type::Int: return "int";
    }
    return "?";
}

// Lets currentState return a reference even when there is no state.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}
}  // namespace

// Swaps the set and starts again at its first state. A parameter that the old set has under the
// same name and type keeps its value, a pending trigger included; the others start from their
// defaults.
void AnimationController::SetControllerSet(std::shared_ptr<const ControllerSet> set) {
    std::vector<Value> values;
    if (set) {
        for (const auto& p : set->parameters()) {
            Value v;
            // The one float default fills all three forms: 2.5 gives true, 2.5 and 2.
            v.b = p.defaultValue != 0.0f;
            v.f = p.defaultValue;
            v.i = static_cast<int>(p.defaultValue);
            if (set_) {
                const auto old = set_->FindParameter(p.name);
                if (old && set_->parameters()[static_cast<size_t>(*old)].type == p.type)
                    v = values_[static_cast<size_t>(*old)];
            }
            values.push_back(v);
        }
    }
    // Replaced only now, since the loop above still reads the old set and its values.
    set_ = std::move(set);
    values_ = std::move(values);
    state_ = -1;
    stateTime_ = 0.0;
    if (set_ && !set_->states().empty()) Enter(0);
}

// Gives the parameter's index, or -1 when there is no set, no such name or another type. A name
// already in reported_ is not logged again, so a call made each frame does not flood the log.
int AnimationController::Lookup(std::string_view name, Type type) const {
    if (set_) {
        const auto p = set_->FindParameter(name);
        if (p && set_->parameters()[static_cast<size_t>(*p)].type == type) return *p;
    }
    if (reported_.find(name) != reported_.end()) return -1;
    reported_.emplace(name);
    std::string why = "no controller set";
    if (set_) {
        const auto p = set_->FindParameter(name);
        why = p ? std::string("it is a ") + TypeWord(set_->parameters()[static_cast<size_t>(*p)].type)
                : "set \"" + set_->name() + "\" does not declare it";
    }
    Log::Debug("AnimationController on \"" + gameObject().name + "\": " + TypeWord(type) + " parameter \"" +
               std::string(name) + "\" ignored (" + why + ")");
    return -1;
}

// With a failed lookup the setters here do nothing and the getters return false or zero.
void AnimationController::SetBool(std::string_view name, bool value) {
    if (const int p = Lookup(name, Type::Bool); p >= 0) values_[static_cast<size_t>(p)].b = value;
}
bool AnimationController::GetBool(std::string_view name) const {
    const int p = Lookup(name, Type::Bool);
    return p >= 0 && values_[static_cast<size_t>(p)].b;
}
void AnimationController::SetTrigger(std::string_view name) {
    // A trigger is a bool that stays set until ResetTrigger or a transition that uses it clears
    // it.
    if (const int p = Lookup(name, Type::Trigger); p >= 0) values_[static_cast<size_t>(p)].b = true;
}
void AnimationController::ResetTrigger(std::string_view name) {
    if (const int p = Lookup(name, Type::Trigger); p >= 0) values_[static_cast<size_t>(p)].b = false;
}
bool AnimationController::GetTrigger(std::string_view name) const {
    const int p = Lookup(name, Type::Trigger);
    return p >= 0 && values_[static_cast<size_t>(p)].b;
}
void AnimationController::SetFloat(std::string_view name, float value) {
    if (const int p = Lookup(name, Type::Float); p >= 0) values_[static_cast<size_t>(p)].f = value;
}
float AnimationController::GetFloat(std::string_view name) const {
    const int p = Lookup(name, Type::Float);
    return p >= 0 ? values_[static_cast<size_t>(p)].f : 0.0f;
}
void AnimationController::SetInteger(std::string_view name, int value) {
    if (const int p = Lookup(name, Type::Int); p >= 0) values_[static_cast<size_t>(p)].i = value;
}
int AnimationController::GetInteger(std::string_view name) const {
    const int p = Lookup(name, Type::Int);
    return p >= 0 ? values_[static_cast<size_t>(p)].i : 0;
}

const std::string& AnimationController::currentState() const {
    return state_ >= 0 ? set_->states()[static_cast<size_t>(state_)].name : Empty();
}

float AnimationController::currentStateLength() const {
    return state_ >= 0 ? set_->states()[static_cast<size_t>(state_)].length : 0.0f;
}

float AnimationController::normalizedTime() const {
    if (state_ < 0) return 0.0f;
    const auto& s = set_->states()[static_cast<size_t>(state_)];
    // Avoids dividing by zero: an empty looping state stays at its start, any other counts as
    // finished.
    if (s.length <= 0.0f) return s.loop ? 0.0f : 1.0f;
    const double t = stateTime_ / s.length;
    // With a length of 2 and 5 seconds passed, t is 2.5: a state that does not loop gives 1, a
    // looping one 0.5.
    if (!s.loop) return t + kEndSlack >= 1.0 ? 1.0f : static_cast<float>(std::max(t, 0.0));
    return static_cast<float>(t - std::floor(t));
}

void AnimationController::LateUpdate() { Advance(static_cast<double>(Time::deltaTime()) * speed); }

// True when the transition may be taken now. A negative from means it can leave any state; all
// conditions must hold, so an empty list passes.
bool AnimationController::Holds(const ControllerSet::ResolvedTransition& t) const {
    if (t.from >= 0 && t.from != state_) return false;
    if (t.from < 0 && t.to == state_ && !t.canTransitionToSelf) return false;
    // stateTime_ is not wrapped for loops, so a looping state meets this from the end of its first
    // pass onward.
    if (t.atEnd && stateTime_ + kEndSlack < currentStateLength()) return false;
    for (const auto& c : t.conditions) {
        const Value& v = values_[static_cast<size_t>(c.parameter)];
        const bool isInt = set_->parameters()[static_cast<size_t>(c.parameter)].type == Type::Int;
        // Int and float parameters are compared as doubles, strictly: a value equal to the
        // threshold passes neither Greater nor Less.
        const double number = isInt ? v.i : v.f;
        switch (c.kind) {
            case Kind::IfTrue:
            case Kind::Trigger:
                if (!v.b) return false;
                break;
            case Kind::IfFalse:
                if (v.b) return false;
                break;
            case Kind::Greater:
                if (!(number > c.threshold)) return false;
                break;
            case Kind::Less:
                if (!(number < c.threshold)) return false;
                break;
        }
    }
    return true;
}

void AnimationController::Advance(double seconds) {
    // A speed of zero or below stops transitions too, so triggers stay pending meanwhile.
    if (state_ < 0 || !(seconds > 0.0)) return;
    stateTime_ += seconds;
    // One transition a frame: a chain of them plays out over the next frames.
    for (const auto& t : set_->transitions()) {
        // The set's order is the priority: the first transition that holds wins.
        if (!Holds(t)) continue;
        // Only the taken transition's triggers are used up; others stay set for a later frame.
        for (const auto& c : t.conditions)
            if (c.kind == Kind::Trigger) values_[static_cast<size_t>(c.parameter)].b = false;
        Enter(t.to);
        return;
    }
}

// Entering resets the time even when the state is the current one, and time past the old state's
// end is dropped. A state with an offset parameter starts at that many seconds, and a negative
// value counts as 0.
void AnimationController::Enter(int state) {
    state_ = state;
    const int offset = set_->cycleOffsetOf(state);
    stateTime_ = offset >= 0 ? std::max(0.0, static_cast<double>(values_[static_cast<size_t>(offset)].f)) : 0.0;
}

}  // namespace medley
