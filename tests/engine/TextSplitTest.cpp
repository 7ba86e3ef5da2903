/*
 * Checks the splitter and the number writer against the standard streams: the expected result is
 * worked out on the spot with std::getline, >> and <<, so no hand-written answers can go stale.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/TextSplit.h"

namespace medley {
namespace {

// The scripts were read with std::getline and >> before; the cut must stay the same.
TEST(TextSplitTest, CutsLinesAndWordsAsGetlineAndTheStreamDid) {
    // "one\n" is one line, not two, and "\n\nx\n" is three, the first two empty; a \r stays in its
    // line but still separates words.
    const std::vector<std::string> texts = {"",          "one",        "one\n",          "one\ntwo",
                                            "\n\nx\n",   "a b\r\n c ", "\t tab\vand\fform \n", "x2  # note\n\n"};
    for (const std::string& text : texts) {
        std::vector<std::string> lines, words;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
            std::istringstream cut(line);
            for (std::string w; cut >> w;) words.push_back(w);
        }
        std::vector<std::string> gotLines, gotWords;
        for (const std::string_view line : TextSplit::Lines(text)) {
            gotLines.emplace_back(line);
            for (std::string& w : TextSplit::Words(line)) gotWords.push_back(std::move(w));
        }
        EXPECT_EQ(gotLines, lines) << text;
        EXPECT_EQ(gotWords, words) << text;
    }
}

// A stream's default is six significant digits, so 123456789.0 must come out as 1.23457e+08.
TEST(TextSplitTest, WritesNumbersAsTheStreamDid) {
    for (const double v : {0.0, 1.0, -2.5, 0.1, 1e-7, 123456789.0, 0.3333333333, 100.0}) {
        std::ostringstream out;
        out << v;
        EXPECT_EQ(TextSplit::Number(v), out.str());
    }
}

}  // namespace
}  // namespace medley
