/*
 * Checks which addresses are passed on to a handler program and how they reach it. The first test
 * uses a small shell script as the handler and reads back the file it appends to, since the
 * handler runs in a process of its own. The second passes in a launch function that records the
 * argument list, so nothing is started there, and then tries a handler path that does not exist.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <sys/stat.h>

#include "../TempFolder.h"
#include "app/desktop/SystemUrlOpener.h"
#include "engine/core/Log.h"

namespace medley {
namespace {

namespace fs = std::filesystem;

// A stand-in for xdg-open that writes how many arguments it got and the first, one call a line.
fs::path FakeHandler(const fs::path& folder) {
    const fs::path script = folder / "handler";
    // The argument count comes first, so an address split into several arguments would show as a
    // number other than 1. Appending keeps one line for each call.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\t%s\\n' \"$#\" \"$1\" >> \"" << (folder / "calls").string() << "\"\n";
    // Without the execute bit the script could not be started by exec.
    chmod(script.c_str(), 0700);
    return script;
}

std::string ReadWhenThere(const fs::path& file, size_t lines) {
    // Up to 500 tries 10 ms apart, about five seconds, then an empty string, so a handler that
    // never ran fails the comparison instead of hanging the test. Newlines are counted because the
    // file can exist before its line is written.
    for (int i = 0; i < 500; ++i) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        if (static_cast<size_t>(std::count(s.begin(), s.end(), '\n')) >= lines) return s;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "";
}

TEST(SystemUrlOpener, RefusesAnythingButAPlainHttpAddressWithoutStartingAProcess) {
    const fs::path folder = MakeTempFolder("links");
    SystemUrlOpener opener(FakeHandler(folder).string());
    // Grouped by what is wrong: another scheme, no host, quotes, spaces or control characters, and
    // a leading dash, which a handler could read as an option.
    const char* hostile[] = {
        "javascript:alert(document.cookie)",
        "file:///etc/passwd",
        "http://",
        "https:///path-without-host",
        "http://:8080/port-without-host",
        "https://example.com/\"; rm -rf ~; \"",
        "https://example.com/'$(id)'",
        "https://example.com/;reboot",
        "https://example.com/a b",
        "https://example.com/\n--new-window",
        "https://example.com\r\nX-Header: 1",
        "-https://example.com",
        "--help",
        "https://-oProxyCommand=touch",
        "",
    };
    LogCapture log;
    for (const char* url : hostile) {
        SCOPED_TRACE(url);
        // Clearing here makes the count of one below belong to this address alone.
        log.Clear();
        opener.Open(url);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].rfind("links: not an http(s) address, not opened: \"", 0), 0u) << log.Entries()[0];
        EXPECT_EQ(log.Entries()[0].find('\n'), std::string::npos) << "one line, whatever the address holds";
    }

    // Then one that may open: a shell would split it, expand the $( ) and glob the *; exec hands it over whole.
    const std::string fine = "https://example.com/search?q=a&b=$(touch%20x)|c*#top";
    log.Clear();
    opener.Open(fine);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(ReadWhenThere(folder / "calls", 1), "1\t" + fine + "\n") << "only the last address started the handler";
    EXPECT_FALSE(fs::exists(folder / "x"));
}

TEST(SystemUrlOpener, HandsTheAddressAsItsOneArgumentAndLogsAHandlerThatWillNotStart) {
    std::vector<std::vector<std::string>> launched;
    // The function stands where the process start would be; returning true reports a successful
    // start. The recorded list has the handler's name first, as in argv.
    SystemUrlOpener recorded("xdg-open", [&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    recorded.Open("https://store.example.com/medley/android");
    EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", "https://store.example.com/medley/android"}}));

    LogCapture log;
    SystemUrlOpener("/nonexistent/medley-handler").Open("https://example.com");
    EXPECT_TRUE(log.Contains("links: cannot start /nonexistent/medley-handler"));
}

}  // namespace
}  // namespace medley
