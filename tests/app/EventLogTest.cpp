#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/sim/EventLog.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Time.h"

namespace medley {
namespace {

// The log writes each line itself; it must read byte for byte as the line built as one object and
// dumped would.
TEST(EventLogTest, WritesEachLineAsTheWholeObjectDumpedWould) {
    HeadlessRunner runner([](Scene&) {});
    runner.Step(7);
    const struct {
        const char* ev;
        EventLog::Event fields;
    } cases[] = {
        {"reload", EventLog::Event::object()},
        {"state", {{"racer", "player"}, {"state", "runningNormal"}}},
        {"track", {{"areas", {"swimming", "skateBoard"}}, {"buttonSize", nullptr}, {"unlock", {{"wait", true}}}}},
        {"log", {{"text", "quote \" backslash \\ tab \t line\n \u00e9t\u00e9 \u2713"}}},
        {"stamps", {{"x", 1}, {"t", 99.5}, {"ev", "renamed"}, {"f", -3}, {"y", 2.25}}},
        {"we\"ird", {{"k\\ey", -0.0}, {"\u00fc", 1e300}}},
        {"numbers", {{"big", 12345678901234LL}, {"small", 0.001}, {"round", 3.0}, {"neg", -7}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ev);
        std::ostringstream out;
        EventLog(out).Emit(c.ev, c.fields);
        EventLog::Event line = EventLog::Event::object();
        line["ev"] = c.ev;
        line["f"] = Time::frameCount();
        line["t"] = EventLog::Fixed(Time::time());
        for (const auto& [key, value] : c.fields.items()) line[key] = value;
        EXPECT_EQ(out.str(), line.dump() + "\n");
    }
}

}  // namespace
}  // namespace medley
