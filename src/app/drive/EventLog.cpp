#include "app/drive/EventLog.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/core/Time.h"

namespace medley {

namespace {
// Names the log itself puts first.
constexpr std::array<std::string_view, 3> kStamps = {"ev", "f", "t"};

// Plain ASCII with nothing to escape, so it can go out between quotes as it is.
bool Plain(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
    });
}

// The two kinds of fields, looked up and walked alike.
const RaceEventFields::Value* Find(const RaceEventFields& fields, std::string_view key) { return fields.find(key); }
const EventLog::Event* Find(const EventLog::Event& fields, std::string_view key) {
    const auto it = fields.find(std::string(key));
    return it == fields.end() ? nullptr : &*it;
}
const RaceEventFields& Items(const RaceEventFields& fields) { return fields; }
auto Items(const EventLog::Event& fields) { return fields.items(); }
}  // namespace

EventLog::EventLog(std::ostream& out)
    : out_(out),
      serializer_(nlohmann::detail::output_adapter<char, std::string>(line_), ' ', nlohmann::detail::error_handler_t::strict) {}

double EventLog::Fixed(double value) {
    const double r = std::round(value * 1000.0) / 1000.0;
    return r == 0.0 ? 0.0 : r;  // no "-0.0"
}

void EventLog::WriteKey(std::string_view key, bool first) {
    if (!first) line_ += ',';
    if (Plain(key)) line_.append(1, '"').append(key) += '"';
    else serializer_.dump(Event(std::string(key)), false, false, 0);
    line_ += ':';
}

void EventLog::Write(std::string_view key, const Event& value, bool first) {
    WriteKey(key, first);
    serializer_.dump(value, false, false, 0);
}

void EventLog::Write(std::string_view key, const Fields::Value& value, bool first) {
    WriteKey(key, first);
    const auto text = value.text();
    if (text && Plain(*text)) line_.append(1, '"').append(*text) += '"';
    else serializer_.dump(value.ToJson(), false, false, 0);
}

// The same bytes as building the whole line as one object and dumping it, without the copies: a
// line goes out for every event of a run.
template <class Object>
void EventLog::WriteLine(const std::string& ev, const Object& fields) {
    if (writeError_) return;
    std::array<decltype(Find(fields, {})), kStamps.size()> given{};
    for (size_t i = 0; i < kStamps.size(); ++i) given[i] = Find(fields, kStamps[i]);
    line_.clear();
    line_ += '{';
    if (given[0]) Write(kStamps[0], *given[0], true);
    else Write(kStamps[0], Fields::Value(std::string_view(ev)), true);
    if (given[1]) Write(kStamps[1], *given[1], false);
    else Write(kStamps[1], Fields::Value(Time::frameCount()), false);
    if (given[2]) Write(kStamps[2], *given[2], false);
    else Write(kStamps[2], Fields::Value(Fixed(Time::time())), false);
    for (const auto& [key, value] : Items(fields))
        if (std::find(kStamps.begin(), kStamps.end(), key) == kStamps.end()) Write(key, value, false);
    line_ += "}\n";
    errno = 0;
    out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
    out_.flush();
    if (!out_) writeError_ = errno != 0 ? std::strerror(errno) : "write failed";
}

void EventLog::Emit(const std::string& ev, const Fields& fields) { WriteLine(ev, fields); }

void EventLog::EmitJson(const std::string& ev, const Event& fields) { WriteLine(ev, fields); }

}  // namespace medley
