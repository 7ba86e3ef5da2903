#include "app/sim/EventLog.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/core/Time.h"

namespace medley {

double EventLog::Fixed(double value) {
    const double r = std::round(value * 1000.0) / 1000.0;
    return r == 0.0 ? 0.0 : r;  // no "-0.0"
}

void EventLog::Emit(const std::string& ev, const Event& fields) {
    Event line = Event::object();
    line["ev"] = ev;
    line["f"] = Time::frameCount();
    line["t"] = Fixed(Time::time());
    for (const auto& [key, value] : fields.items()) line[key] = value;
    if (writeError_) return;
    errno = 0;
    out_ << line.dump() << '\n';
    out_.flush();
    if (!out_) writeError_ = errno != 0 ? std::strerror(errno) : "write failed";
}

}  // namespace medley
