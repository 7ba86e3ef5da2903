/*
 * Runs the program with bad command lines and checks that each ends with the expected exit code
 * and a single short error line. The cases sit in one table and a loop puts them through the same
 * checks, so a new case is one more row. A fresh temporary folder serves as the path in cases
 * where an option is given a folder instead of a file, and it is removed after the loop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "../TempFolder.h"
#include "MedleyProcess.h"

namespace medley {
namespace {

namespace fs = std::filesystem;

// Each is refused before anything runs: one line on standard error naming what was wrong.
TEST(BadInput, IsOneLineNamingWhatWasWrong) {
    const fs::path dir = MakeTempFolder("medley-bad-input");
    // Single quotes keep the path one argument when the shell splits the command.
    const std::string folder = "'" + dir.string() + "'";
    const struct {
        std::string args;
        int code;
        std::string says;
    } cases[] = {
        {"sim --settings /nonexistent/settings.json", 1, "no such file"},
        {"sim --settings /dev/zero", 1, "/dev/zero: not a regular file"},
        {"sim --settings " + folder, 1, "is a folder"},
        {"sim --script " + folder, 2, "is a folder"},
        {"sim --script /dev/zero", 2, "is larger than 10 MB"},
        {"sim --autoplay --ads-script " + folder, 2, "is a folder"},
        {"sim --reaction 100", 2, "--reaction requires --autoplay"},
        {"sim --mistakes 0.5", 2, "--mistakes requires --autoplay"},
        {"sim --levels 2", 2, "--levels needs a player"},
        {"shot --frames 2 --seconds 1", 2, "--frames excludes --seconds"},
        {"sim --level ' 5'", 2, "--level must be a whole number, not ' 5'"},
        {"sim --level +5", 2, "--level must be a whole number, not '+5'"},
        {"sim --level 0x10", 2, "not '0x10'"},
        {"sim --autoplay --mistakes 0x0.8", 2, "--mistakes must be a number from 0 to 1, not '0x0.8'"},
        {"sim --ads fill=1e0", 2, "fill must be a number"},
        {"shot --seconds ' 2'", 2, "--seconds must be a number, not ' 2'"},
        // Shown short and escaped, whatever it holds.
        {"sim --until \"$(printf 'a\\033[2Jb%0200d' 0)\"", 2, "not 'a\\x1B[2Jb000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        // Captures standard error and drops standard output. The order counts: reversed, both
        // would be dropped.
        const Result r = Medley(c.args, "2>&1 >/dev/null");
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        // The --until case passes 200 zeros, so a message echoing its value whole would break this
        // limit.
        EXPECT_LT(r.out.size(), 200u) << r.out;
        EXPECT_EQ(r.out.find('\033'), std::string::npos);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace medley
