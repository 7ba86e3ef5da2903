#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace medley {

// A scripted input run: one action a line, `SECONDS ACTION [ARG]`, `#` starts a comment.
class SimScript {
public:
    struct Action {
        double seconds = 0.0;  // run time: frames since the first frame × 1/60
        enum class Kind { Tap, Press, Touch } kind = Kind::Tap;
        std::string arg;       // button object name (tap) or state name (press)
        int line = 0;
        std::string text;      // the line as written, for messages
    };

    static constexpr std::size_t kMaxBytes = 10 * 1024 * 1024;

    // Throws UsageError naming the file and line for anything it cannot read.
    static SimScript Load(const std::string& path);
    static SimScript Parse(const std::string& text, const std::string& source);
    // The same without throwing (the browser build has no exceptions): nothing, with the line
    // that was wrong in problem.
    static std::optional<SimScript> Read(std::string_view text, const std::string& source, std::string& problem);

    const std::vector<Action>& actions() const { return actions_; }

private:
    std::vector<Action> actions_;  // in run-time order, ties in file order
};

}  // namespace medley
