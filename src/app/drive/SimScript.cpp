#include "app/drive/SimScript.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/drive/PlainNumber.h"
#include "app/drive/UsageError.h"
#include "engine/core/Quote.h"
#include "engine/core/TextFile.h"
#include "game/core/PlayerState.h"

namespace medley {

SimScript SimScript::Load(const std::string& path) {
    std::string problem;
    const auto text = TextFile::Read(path, kMaxBytes, problem);
    if (!text) throw UsageError("cannot read script " + Quote::Of(path) + ": " + problem);
    return Parse(*text, path);
}

SimScript SimScript::Parse(const std::string& text, const std::string& source) {
    SimScript script;
    std::istringstream in(text);
    std::string raw;
    for (int number = 1; std::getline(in, raw); ++number) {
        const std::string line = raw.substr(0, raw.find('#'));
        std::istringstream words(line);
        std::string seconds, verb, arg, extra;
        if (!(words >> seconds)) continue;
        const auto fail = [&](const std::string& why) {
            return UsageError(source + ":" + std::to_string(number) + ": " + why + " in " + Quote::Of(raw));
        };
        Action a;
        a.line = number;
        a.text = raw;
        try {
            size_t used = 0;
            if (!PlainNumber::Is(seconds, true)) throw std::invalid_argument("");
            a.seconds = std::stod(seconds, &used);
            if (used != seconds.size() || !std::isfinite(a.seconds) || a.seconds < 0) throw std::invalid_argument("");
        } catch (const std::exception&) {
            throw fail("SECONDS must be a number of seconds, not " + Quote::Of(seconds));
        }
        if (!(words >> verb)) throw fail("no action");
        words >> arg;
        if (words >> extra) throw fail("unexpected " + Quote::Of(extra));
        if (verb == "tap") {
            if (arg.empty()) throw fail("tap needs a button name");
            a.kind = Action::Kind::Tap;
        } else if (verb == "press") {
            bool known = false;
            for (int v = 0; v <= 7; ++v) known |= arg == ToString(*PlayerStateFromInt(v));
            if (!known || arg == "idle" || arg == "endLine")
                throw fail("press needs a state with a button, not " + Quote::Of(arg));
            a.kind = Action::Kind::Press;
        } else if (verb == "touch") {
            if (!arg.empty()) throw fail("touch takes no argument");
            a.kind = Action::Kind::Touch;
        } else {
            throw fail("unknown action " + Quote::Of(verb) + " (tap, press or touch)");
        }
        a.arg = arg;
        script.actions_.push_back(std::move(a));
    }
    std::stable_sort(script.actions_.begin(), script.actions_.end(),
                     [](const Action& x, const Action& y) { return x.seconds < y.seconds; });
    return script;
}

}  // namespace medley
