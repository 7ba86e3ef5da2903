/*
 * Checks how Quote::Of turns outside text into a quoted, single-line form: control bytes become
 * \xNN escapes, and text past 80 characters is cut and marked with dots after the closing quote.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Quote.h"

namespace medley {
namespace {

TEST(Quote, ShowsOutsideTextOnOneShortLine) {
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"start", "'start'"},
        {"", "''"},
        {"a\nb\tc\x1b[2J\x7f", "'a\\x0Ab\\x09c\\x1B[2J\\x7F'"},
        {std::string(80, 'x'), "'" + std::string(80, 'x') + "'"},
        {std::string(81, 'x'), "'" + std::string(80, 'x') + "'..."},
        {std::string(1'000'000, 'x'), "'" + std::string(80, 'x') + "'..."},
        // Characters, not bytes, and never half of one.
        {std::string(79, 'x') + "\xC3\xA9\xC3\xA9", "'" + std::string(79, 'x') + "\xC3\xA9'..."},
    };
    for (const auto& c : cases) {
        // Cut to 90 characters, since one case holds a million of them.
        SCOPED_TRACE(c.text.substr(0, 90));
        EXPECT_EQ(Quote::Of(c.text), c.shown);
    }
    EXPECT_EQ(Quote::Of("key", '"'), "\"key\"");
}

}  // namespace
}  // namespace medley
