#include <gtest/gtest.h>

#include <string>

#include "app/drive/SimScript.h"
#include "app/drive/UsageError.h"

namespace medley {
namespace {

// Every line a script can get wrong, read without throwing (as the page reads ?script=) and said
// with its file and line; Parse says the same by throwing.
TEST(SimScript, EachBadLineIsSaidWithItsLineAndNothingIsRead) {
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {{"x tap start\n", "s:1: SECONDS must be a number of seconds, not 'x'"},
                          {"-1 tap start\n", "SECONDS must be"},
                          {"1e3 tap start\n", "SECONDS must be"},
                          {"# fine\n\n2\n", "s:3: no action in '2'"},
                          {"1 tap\n", "tap needs a button name"},
                          {"1 tap a b\n", "unexpected 'b'"},
                          {"1 press idle\n", "press needs a state with a button, not 'idle'"},
                          {"1 press flying\n", "not 'flying'"},
                          {"1 touch x\n", "touch takes no argument"},
                          {"1 dance\r\n", "unknown action 'dance' (tap, press or touch) in '1 dance\\x0D'"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string problem;
        EXPECT_FALSE(SimScript::Read(c.text, "s", problem));
        EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
        try {
            SimScript::Parse(c.text, "s");
            ADD_FAILURE() << "Parse took it";
        } catch (const UsageError& e) {
            EXPECT_EQ(std::string(e.what()), problem);
        }
    }
}

// Comments and blank lines are skipped, CR line ends read as blanks, and actions run in time order
// with ties in file order.
TEST(SimScript, ActionsComeInTimeOrderTiesInFileOrder) {
    std::string problem;
    const auto script = SimScript::Read("2 tap next # then\r\n\n1 touch\n  1.0   press swimming\n0 tap start", "s", problem);
    ASSERT_TRUE(script) << problem;
    const auto& a = script->actions();
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[0].arg, "start");
    EXPECT_EQ(a[1].kind, SimScript::Action::Kind::Touch);
    EXPECT_EQ(a[1].line, 3);
    EXPECT_EQ(a[2].kind, SimScript::Action::Kind::Press);
    EXPECT_EQ(a[2].arg, "swimming");
    EXPECT_EQ(a[3].arg, "next");
    EXPECT_DOUBLE_EQ(a[3].seconds, 2.0);
}

}  // namespace
}  // namespace medley
