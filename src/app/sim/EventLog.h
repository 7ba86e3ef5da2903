#pragma once
#include <ostream>
#include <string_view>

#include <nlohmann/json.hpp>

namespace medley {

// The simulator's JSON-lines output: one event a line, each stamped with the frame number and the
// scaled time. Numbers are rounded to a fixed precision so runs compare equal on every machine.
class EventLog {
public:
    using Event = nlohmann::ordered_json;

    explicit EventLog(std::ostream& out);

    // ev first, then f and t, then the event's own fields in the order given (a field named ev, f
    // or t takes that place instead).
    void Emit(const std::string& ev, const Event& fields = Event::object());

    // Rounds to three decimals (times, positions, progress).
    static double Fixed(double value);

private:
    // Writes "key": and the value straight to the stream, with no line built first.
    void Write(std::string_view key, const Event& value, bool first);

    std::ostream& out_;
    nlohmann::detail::serializer<Event> serializer_;
};

}  // namespace medley
