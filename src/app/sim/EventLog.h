#pragma once
#include <optional>
#include <ostream>
#include <string>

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

    // Set when a line could not be written (a full disk, a closed pipe): why, from the system.
    const std::optional<std::string>& writeError() const { return writeError_; }

private:
    std::ostream& out_;
    std::optional<std::string> writeError_;
};

}  // namespace medley
