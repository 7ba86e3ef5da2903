/*
 * Collects the parameters, states and transitions of one animation set and turns names into vector
 * indices while they are added. A lookup finds just what is already there, so a float used as a
 * cycle offset has to be declared before the state that names it. Parameters and states are only
 * ever appended, which keeps the indices stored in transitions and cycle offsets valid. Bad input
 * is logged and left out or corrected, and building goes on.
 */
#include "engine/anim/ControllerSet.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace medley {

namespace {
const char* TypeWord(ControllerSet::ParameterType type) {
    switch (type) {
        case ControllerSet::ParameterType::Bool: return "bool";
        case ControllerSet::ParameterType::Trigger: return "trigger";
        case ControllerSet::ParameterType::Float: return "float";
        case ControllerSet::ParameterType::Int: return "int";
    }
    return "?";
}

// An int passes for Greater and Less as well as a float, since both compare against a threshold; a
// trigger is not accepted as a bool.
bool FitsKind(ControllerSet::Condition::Kind kind, ControllerSet::ParameterType type) {
    using Kind = ControllerSet::Condition::Kind;
    using Type = ControllerSet::ParameterType;
    switch (kind) {
        case Kind::IfTrue:
        case Kind::IfFalse: return type == Type::Bool;
        case Kind::Trigger: return type == Type::Trigger;
        case Kind::Greater:
        case Kind::Less: return type == Type::Float || type == Type::Int;
    }
    return false;
}
}  // namespace

void ControllerSet::AddBool(std::string name, bool defaultValue) {
    AddParameter(std::move(name), ParameterType::Bool, defaultValue ? 1.0f : 0.0f);
}
void ControllerSet::AddTrigger(std::string name) { AddParameter(std::move(name), ParameterType::Trigger, 0.0f); }
void ControllerSet::AddFloat(std::string name, float defaultValue) {
    AddParameter(std::move(name), ParameterType::Float, defaultValue);
}
void ControllerSet::AddInt(std::string name, int defaultValue) {
    AddParameter(std::move(name), ParameterType::Int, static_cast<float>(defaultValue));
}

void ControllerSet::AddParameter(std::string name, ParameterType type, float defaultValue) {
    // Names are unique across types: after AddBool("run"), AddFloat("run") is dropped and the bool
    // stays.
    if (name.empty() || FindParameter(name)) {
        Log::Debug("ControllerSet \"" + name_ + "\": parameter \"" + name + "\" is empty or already declared; ignored");
        return;
    }
    parameters_.push_back({std::move(name), type, defaultValue});
}

void ControllerSet::AddState(State state) {
    // AddTransition compares the source with kAnyState before it looks up states, so a state of
    // that name could not be told from the wildcard.
    if (state.name.empty() || state.name == kAnyState || FindState(state.name)) {
        Log::Debug("ControllerSet \"" + name_ + "\": state \"" + state.name + "\" is empty, reserved or already added; ignored");
        return;
    }
    // Written as a negated >= so that NaN, which fails every ordered comparison, also becomes 0.
    if (!(state.length >= 0.0f)) {
        Log::Debug("ControllerSet \"" + name_ + "\": state \"" + state.name + "\" has a negative length; using 0");
        state.length = 0.0f;
    }
    int offset = -1;
    if (!state.cycleOffsetParameter.empty()) {
        const auto p = FindParameter(state.cycleOffsetParameter);
        if (p && parameters_[static_cast<size_t>(*p)].type == ParameterType::Float) offset = *p;
        else Log::Debug("ControllerSet \"" + name_ + "\": state \"" + state.name + "\" cycle offset \"" +
                        state.cycleOffsetParameter + "\" is not a declared float; ignored");
    }
    // Both vectors grow together, so one state index serves both; a refused offset still pushes
    // -1.
    states_.push_back(std::move(state));
    cycleOffsets_.push_back(offset);
}

std::optional<ControllerSet::ResolvedCondition> ControllerSet::Resolve(const Condition& c, const Transition& t) const {
    const auto p = FindParameter(c.parameter);
    if (p && FitsKind(c.kind, parameters_[static_cast<size_t>(*p)].type)) return ResolvedCondition{c.kind, *p, c.threshold};
    const std::string why = p ? std::string("is a ") + TypeWord(parameters_[static_cast<size_t>(*p)].type) +
                                    ", which that condition cannot test"
                              : "is not declared";
    Log::Debug("ControllerSet \"" + name_ + "\": transition " + t.from + " -> " + t.to + ": parameter \"" + c.parameter +
               "\" " + why + "; transition left out");
    return std::nullopt;
}

void ControllerSet::AddTransition(const Transition& t) {
    const bool fromAny = t.from == kAnyState;
    const auto from = fromAny ? std::optional<int>(-1) : FindState(t.from);
    // kAnyState is not accepted as a target, because AddState refuses that name and the lookup
    // fails.
    const auto to = FindState(t.to);
    if (!from || !to) {
        Log::Debug("ControllerSet \"" + name_ + "\": transition " + t.from + " -> " + t.to +
                   " names a state not added; transition left out");
        return;
    }
    ResolvedTransition r{*from, *to, {}, t.atEnd, t.canTransitionToSelf};
    for (const Condition& c : t.conditions) {
        const auto resolved = Resolve(c, t);
        // One condition that cannot be resolved drops the whole transition: kept without it, the
        // transition would hold in more cases than its author asked for.
        if (!resolved) return;
        r.conditions.push_back(*resolved);
    }
    if (fromAny) {
        // Any-state transitions are tried first, in the order added.
        const auto firstOwn = std::find_if(transitions_.begin(), transitions_.end(),
                                           [](const ResolvedTransition& x) { return x.from >= 0; });
        // With [any A, own B] stored, adding any C gives [any A, any C, own B]; with no own
        // transition firstOwn is the end and this appends.
        transitions_.insert(firstOwn, std::move(r));
    } else {
        transitions_.push_back(std::move(r));
    }
}

std::optional<int> ControllerSet::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return std::nullopt;
}

std::optional<int> ControllerSet::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace medley
