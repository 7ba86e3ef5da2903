#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/core/RaceEventFields.h"

namespace medley {

// The simulator's JSON-lines output: one event a line, each stamped with the frame number and the
// scaled time. Numbers are rounded to a fixed precision so runs compare equal on every machine.
class EventLog {
public:
    using Fields = RaceEventFields;
    using Event = nlohmann::ordered_json;

    explicit EventLog(std::ostream& out);
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // ev first, then f and t, then the event's own fields in the order given (a field named ev, f
    // or t takes that place instead). Writing it takes nothing from the heap once lines have grown
    // to their length, unless a text needs escaping.
    void Emit(const std::string& ev, const Fields& fields = {});
    // The same for an event whose fields nest (lists, objects): a JSON object.
    void EmitJson(const std::string& ev, const Event& fields);

    // Rounds to three decimals (times, positions, progress).
    static double Fixed(double value);

    // Set when a line could not be written (a full disk, a closed pipe): why, from the system.
    const std::optional<std::string>& writeError() const { return writeError_; }

private:
    template <class Object>
    void WriteLine(const std::string& ev, const Object& fields);
    // Adds "key": and the value to the line, with no object built first.
    void Write(std::string_view key, const Event& value, bool first);
    void Write(std::string_view key, const Fields::Value& value, bool first);
    void WriteKey(std::string_view key, bool first);

    std::ostream& out_;
    std::optional<std::string> writeError_;
    // The line being written, its storage kept from line to line; nothing reaches the stream
    // unless the whole line could be written.
    std::string line_;
    nlohmann::detail::serializer<Event> serializer_;
};

}  // namespace medley
