#include "app/sim/EventLog.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/core/Time.h"

namespace medley {

namespace {
// Names the log itself puts first.
const std::array<std::string, 3> kStamps = {"ev", "f", "t"};

// Plain ASCII with nothing to escape, so it can go out between quotes as it is.
bool Plain(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
    });
}
}  // namespace

EventLog::EventLog(std::ostream& out)
    : out_(out),
      serializer_(nlohmann::detail::output_adapter<char, std::string>(line_), ' ', nlohmann::detail::error_handler_t::strict) {}

double EventLog::Fixed(double value) {
    const double r = std::round(value * 1000.0) / 1000.0;
    return r == 0.0 ? 0.0 : r;  // no "-0.0"
}

void EventLog::Write(std::string_view key, const Event& value, bool first) {
    if (!first) line_ += ',';
    if (Plain(key)) line_.append(1, '"').append(key) += '"';
    else serializer_.dump(Event(std::string(key)), false, false, 0);
    line_ += ':';
    serializer_.dump(value, false, false, 0);
}

void EventLog::Emit(const std::string& ev, const Event& fields) {
    if (writeError_) return;
    // The same bytes as building the whole line as one object and dumping it, without the copies:
    // a line goes out for every event of a run.
    std::array<const Event*, kStamps.size()> given{};
    const bool object = fields.is_object();
    if (object)
        for (size_t i = 0; i < kStamps.size(); ++i)
            if (const auto it = fields.find(kStamps[i]); it != fields.end()) given[i] = &*it;
    line_.clear();
    line_ += '{';
    if (given[0]) Write(kStamps[0], *given[0], true);
    else if (Plain(ev)) line_.append("\"ev\":\"").append(ev) += '"';
    else Write(kStamps[0], Event(ev), true);
    Write(kStamps[1], given[1] ? *given[1] : Event(Time::frameCount()), false);
    Write(kStamps[2], given[2] ? *given[2] : Event(Fixed(Time::time())), false);
    if (object)
        for (const auto& [key, value] : fields.items())
            if (std::find(kStamps.begin(), kStamps.end(), key) == kStamps.end()) Write(key, value, false);
    line_ += "}\n";
    errno = 0;
    out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
    out_.flush();
    if (!out_) writeError_ = errno != 0 ? std::strerror(errno) : "write failed";
}

}  // namespace medley
