#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace medley {

// One animation set a controller can run: its parameters, its states and the transitions
// between them. Content builds a set once and shares it between every controller that uses it.
// Declare parameters and states before the transitions that name them; a transition naming
// something unknown is logged and left out.
class ControllerSet {
public:
    // Names the source of a transition that may leave any state.
    static inline const std::string kAnyState = "Any State";

    enum class ParameterType { Bool, Trigger, Float, Int };

    struct Parameter {
        std::string name{};
        ParameterType type = ParameterType::Bool;
        float defaultValue = 0.0f;
    };

    struct State {
        std::string name{};
        float length = 1.0f;
        bool loop = true;
        // A float parameter whose value, in seconds, the state starts at when entered (so racers
        // sharing one run cycle do not move in step). Empty: starts at 0.
        std::string cycleOffsetParameter{};
    };

    struct Condition {
        enum class Kind { IfTrue, IfFalse, Trigger, Greater, Less };
        Kind kind = Kind::IfTrue;
        std::string parameter{};
        float threshold = 0.0f;
    };

    struct Transition {
        std::string from{};
        std::string to{};
        std::vector<Condition> conditions{};
        // Also waits until the source state has played its length once.
        bool atEnd = false;
        // For any-state transitions: whether one may restart the state it leads to.
        bool canTransitionToSelf = true;
    };

    // The form a controller evaluates: names resolved to indices.
    struct ResolvedCondition {
        Condition::Kind kind;
        int parameter;
        float threshold;
    };
    struct ResolvedTransition {
        int from;  // -1: any state
        int to;
        std::vector<ResolvedCondition> conditions;
        bool atEnd;
        bool canTransitionToSelf;
    };

    explicit ControllerSet(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    void AddBool(std::string name, bool defaultValue = false);
    void AddTrigger(std::string name);
    void AddFloat(std::string name, float defaultValue = 0.0f);
    void AddInt(std::string name, int defaultValue = 0);
    // The first state added is where a controller starts.
    void AddState(State state);
    void AddTransition(const Transition& transition);

    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<State>& states() const { return states_; }
    // Any-state transitions first, then in the order added: the first that holds is taken.
    const std::vector<ResolvedTransition>& transitions() const { return transitions_; }

    std::optional<int> FindParameter(std::string_view name) const;
    std::optional<int> FindState(std::string_view name) const;
    // The cycle offset parameter of each state, resolved (-1 when none).
    int cycleOffsetOf(int state) const { return cycleOffsets_[static_cast<size_t>(state)]; }

private:
    void AddParameter(std::string name, ParameterType type, float defaultValue);
    std::optional<ResolvedCondition> Resolve(const Condition& c, const Transition& t) const;

    std::string name_;
    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<int> cycleOffsets_;
    std::vector<ResolvedTransition> transitions_;
};

}  // namespace medley
