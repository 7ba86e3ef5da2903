#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

#include "app/drive/EventLog.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Time.h"
#include "game/core/PlayerState.h"

namespace medley {
namespace {

// The line as building it as one object and dumping it would write: ev, f, t, then the fields (a
// field named ev, f or t in their place).
std::string WholeObjectDumped(const char* ev, const EventLog::Event& fields) {
    EventLog::Event line = EventLog::Event::object();
    line["ev"] = ev;
    line["f"] = Time::frameCount();
    line["t"] = EventLog::Fixed(Time::time());
    for (const auto& [key, value] : fields.items()) line[key] = value;
    return line.dump() + "\n";
}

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
        EventLog(out).EmitJson(c.ev, c.fields);
        EXPECT_EQ(out.str(), WholeObjectDumped(c.ev, c.fields));
    }
}

// A race event's fields go out as a JSON object of the same values would: each value keeps its kind
// (an int is no double, a float is widened as JSON widens it, text is escaped), in the order given.
TEST(EventLogTest, WritesRaceEventFieldsAsJsonOfTheSameValues) {
    HeadlessRunner runner([](Scene&) {});
    runner.Step(7);
    const std::string escaped = "quote \" backslash \\ tab \t line\n \u00e9t\u00e9 \u2713";
    const auto huge = std::numeric_limits<std::uint64_t>::max();
    const struct {
        const char* ev;
        RaceEventFields fields;
        EventLog::Event same;
    } cases[] = {
        {"reload", {}, EventLog::Event::object()},
        {"area",
         {{"racer", "player"}, {"state", ToString(PlayerState::swimming)}, {"index", 2}},
         {{"racer", "player"}, {"state", "swimming"}, {"index", 2}}},
        {"numbers",
         {{"neg", -7}, {"big", 12345678901234LL}, {"unsigned", 4000000000u}, {"huge", huge}, {"float", 0.1f}, {"round", 3.0}},
         {{"neg", -7}, {"big", 12345678901234LL}, {"unsigned", 4000000000u}, {"huge", huge}, {"float", 0.1f}, {"round", 3.0}}},
        {"flags", {{"on", true}, {"off", false}, {"zero", -0.0}}, {{"on", true}, {"off", false}, {"zero", -0.0}}},
        {"log", {{"text", escaped}, {"view", std::string_view(escaped)}}, {{"text", escaped}, {"view", escaped}}},
        {"stamps",
         {{"x", 1}, {"t", 99.5}, {"ev", "renamed"}, {"f", -3}, {"y", 2.25}},
         {{"x", 1}, {"t", 99.5}, {"ev", "renamed"}, {"f", -3}, {"y", 2.25}}},
        {"we\"ird", {{"k\\ey", 1.5f}, {"\u00fc", std::string("copied")}}, {{"k\\ey", 1.5f}, {"\u00fc", "copied"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ev);
        std::ostringstream out;
        EventLog(out).Emit(c.ev, c.fields);
        EXPECT_EQ(out.str(), WholeObjectDumped(c.ev, c.same));
        EXPECT_EQ(c.fields.ToJson(), c.same);
    }
}

TEST(EventLogTest, RaceEventFieldsReadAsTheirKind) {
    const RaceEventFields fields{{"state", "swimming"}, {"index", 3}, {"ratio", 0.5f}, {"racer", std::string("opponent1")}};
    EXPECT_EQ(fields.value("state", ""), "swimming");
    EXPECT_EQ(fields.value("racer", ""), "opponent1");
    EXPECT_EQ(fields.value("index", -1), 3);
    EXPECT_EQ(fields.value("ratio", 0.0), 0.5);
    EXPECT_EQ(fields.value("state", -1), -1) << "text is no number";
    EXPECT_EQ(fields.value("index", "none"), "none") << "a number is no text";
    EXPECT_EQ(fields.value("missing", "none"), "none");
    EXPECT_FALSE(fields.contains("missing"));
    EXPECT_THROW((RaceEventFields{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}, {"f", 6}, {"g", 7}}), std::length_error);
}

}  // namespace
}  // namespace medley
