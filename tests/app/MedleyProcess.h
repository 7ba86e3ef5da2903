#pragma once
#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <nlohmann/json.hpp>

namespace medley {

struct Result {
    int code;
    std::string out;
};

// Runs the real executable through the shell; the arguments are the tests' own fixed words.
// `redirect` decides what reaches `out` (by default both streams); `before` are shell words in front
// of the executable (an environment, a limit).
inline Result Medley(const std::string& args, const std::string& redirect = "2>&1", const std::string& before = "") {
    const std::string command = before + " '" + MEDLEY_BINARY + "' " + args + " " + redirect;
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

inline std::vector<nlohmann::json> Lines(const std::string& text) {
    std::vector<nlohmann::json> events;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
    return events;
}

}  // namespace medley
