#pragma once
#include <ostream>

#include <nlohmann/json.hpp>

namespace medley {

// The simulator's JSON-lines output: one event a line, each stamped with the frame number and the
// scaled time. Numbers are rounded to a fixed precision so runs compare equal on every machine.
class EventLog {
public:
    using Event = nlohmann::ordered_json;

    explicit EventLog(std::ostream& out) : out_(out) {}

    // ev first, then f and t, then the event's own fields in the order given.
    void Emit(const std::string& ev, const Event& fields = Event::object());

    // Rounds to three decimals (times, positions, progress).
    static double Fixed(double value);

private:
    std::ostream& out_;
};

}  // namespace medley
