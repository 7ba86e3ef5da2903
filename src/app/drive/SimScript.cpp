/*
 * Turns the text of an input script into a list of timed actions. Load reads the file and passes
 * it to Parse, which calls Read and turns its problem text into a UsageError; Read itself reports
 * a bad line through its return value. The first bad line ends the reading, and nothing of the
 * script is kept.
 */
#include "app/drive/SimScript.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "app/drive/PlainNumber.h"
#include "app/drive/UsageError.h"
#include "engine/core/Quote.h"
#include "engine/core/TextFile.h"
#include "engine/core/TextSplit.h"
#include "game/core/PlayerState.h"

namespace medley {

SimScript SimScript::Load(const std::string& path) {
    std::string problem;
    const auto text = TextFile::Read(path, kMaxBytes, problem);
    if (!text) throw UsageError("cannot read script " + Quote::Of(path) + ": " + problem);
    return Parse(*text, path);
}

SimScript SimScript::Parse(const std::string& text, const std::string& source) {
    std::string problem;
    auto script = Read(text, source, problem);
    if (!script) throw UsageError(problem);
    return std::move(*script);
}

std::optional<SimScript> SimScript::Read(std::string_view text, const std::string& source, std::string& problem) {
    SimScript script;
    int number = 0;
    for (const std::string_view raw : TextSplit::Lines(text)) {
        ++number;
        // Without a # find gives npos and substr keeps the whole line. A line left blank is
        // skipped yet still counted, so messages match the file's numbering.
        const std::vector<std::string> words = TextSplit::Words(raw.substr(0, raw.find('#')));
        if (words.empty()) continue;
        const auto fail = [&](const std::string& why) {
            problem = source + ":" + std::to_string(number) + ": " + why + " in " + Quote::Of(std::string(raw));
            return std::nullopt;
        };
        const std::string& seconds = words[0];
        Action a;
        a.line = number;
        a.text = std::string(raw);
        // Checked as plain digits first, so strtod reads all of it.
        if (PlainNumber::Is(seconds, true)) a.seconds = std::strtod(seconds.c_str(), nullptr);
        // Digits too many for a double make strtod return infinity, which isfinite turns down.
        if (!PlainNumber::Is(seconds, true) || !std::isfinite(a.seconds) || a.seconds < 0)
            return fail("SECONDS must be a number of seconds, not " + Quote::Of(seconds));
        if (words.size() < 2) return fail("no action");
        if (words.size() > 3) return fail("unexpected " + Quote::Of(words[3]));
        const std::string& verb = words[1];
        const std::string arg = words.size() > 2 ? words[2] : "";
        if (verb == "tap") {
            if (arg.empty()) return fail("tap needs a button name");
            a.kind = Action::Kind::Tap;
        } else if (verb == "press") {
            bool known = false;
            // The range must hold only numbers that PlayerStateFromInt converts, since each result
            // is dereferenced here.
            for (int v = 0; v <= 7; ++v) known |= arg == ToString(*PlayerStateFromInt(v));
            if (!known || arg == "idle" || arg == "endLine")
                return fail("press needs a state with a button, not " + Quote::Of(arg));
            a.kind = Action::Kind::Press;
        } else if (verb == "touch") {
            if (!arg.empty()) return fail("touch takes no argument");
            a.kind = Action::Kind::Touch;
        } else {
            return fail("unknown action " + Quote::Of(verb) + " (tap, press or touch)");
        }
        a.arg = arg;
        script.actions_.push_back(std::move(a));
    }
    // Stable, so actions with equal times keep their file order: lines at 2, 1 and 1 seconds run
    // as second, third, first.
    std::stable_sort(script.actions_.begin(), script.actions_.end(),
                     [](const Action& x, const Action& y) { return x.seconds < y.seconds; });
    return script;
}

}  // namespace medley
