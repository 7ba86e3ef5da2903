/*
 * Turns a command's words into positionals and a map from flag to the values given for it, with
 * CLI11 doing the parsing. The constructor does all of that work, and the accessors then only read
 * the map, converting text to numbers when asked. A flag has an entry only if it was given, and
 * every entry holds at least one value; the lookups rely on this. Bad input surfaces as
 * UsageError, whether found while parsing or on a later read.
 */
#include "app/cli/Args.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include <CLI/CLI.hpp>

#include "app/drive/PlainNumber.h"
#include "engine/core/Quote.h"

namespace medley {

Args::Args(const std::vector<std::string>& words, const std::vector<std::string>& valueFlags,
           const std::vector<std::string>& switches, const Rules& rules) {
    CLI::App app;
    app.set_help_flag();  // each command writes its own help
    app.add_option("positionals", positionals_);
    // CLI11 keeps a reference to each values_ entry and fills it during parse, so no entry may be
    // erased before then. Each occurrence takes exactly one word and repeats add up: "--set A=1
    // --set B=2 x" stores two values and leaves x as a positional.
    for (const std::string& flag : valueFlags)
        app.add_option(flag, values_[flag])
            ->expected(1)
            ->allow_extra_args(false)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    for (const std::string& flag : switches) app.add_flag(flag);
    // get_option throws for a name that was never added, so rules may only name flags registered
    // above.
    for (const auto& [flag, other] : rules.needs) app.get_option(flag)->needs(app.get_option(other));
    for (const auto& [flag, other] : rules.excludes) app.get_option(flag)->excludes(app.get_option(other));

    // CLI11 reads its arguments last to first.
    std::vector<std::string> reversed(words.rbegin(), words.rend());
    // The two specific errors derive from ParseError, so they must be caught before it.
    try {
        app.parse(reversed);
    } catch (const CLI::ExtrasError&) {
        throw UsageError("unknown option " + Quote::Of(app.remaining().empty() ? "" : app.remaining().front()));
    } catch (const CLI::ArgumentMismatch& e) {
        // Keeps the part of CLI11's message before the first colon, which is the flag's name.
        const std::string what = e.what();
        throw UsageError(what.substr(0, what.find(':')) + " needs a value");
    } catch (const CLI::ParseError& e) {
        throw UsageError(e.what());
    }
    // Registering the flags created an empty list for each one; dropping those left unfilled makes
    // an entry mean "given". Switches store no text of their own, so a given one gets an empty
    // string.
    std::erase_if(values_, [](const auto& entry) { return entry.second.empty(); });
    for (const std::string& flag : switches)
        if (app.count(flag) > 0) values_[flag].push_back("");
}

// When a flag is repeated, the last value wins. A given switch yields an empty string, which
// differs from nullopt.
std::optional<std::string> Args::Value(const std::string& flag) const {
    const auto it = values_.find(flag);
    if (it == values_.end()) return std::nullopt;
    return it->second.back();
}

// The reference points into this object or to a shared empty list, so it must not outlive the
// Args.
const std::vector<std::string>& Args::Values(const std::string& flag) const {
    static const std::vector<std::string> none;
    const auto it = values_.find(flag);
    return it == values_.end() ? none : it->second;
}

long long Args::ParseInt(const std::string& text, const std::string& what, long long min, long long max) {
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise reject good text.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (!PlainNumber::Is(text, false) || *end != '\0' || errno == ERANGE)
        throw UsageError(what + " must be a whole number, not " + Quote::Of(text));
    if (v < min || v > max)
        throw UsageError(what + " must be between " + std::to_string(min) + " and " + std::to_string(max) +
                         ", not " + text);
    return v;
}

// The fallback is returned as it is, without a range check.
long long Args::Int(const std::string& flag, long long fallback, long long min, long long max) const {
    const auto v = Value(flag);
    return v ? ParseInt(*v, flag, min, max) : fallback;
}

double Args::Number(const std::string& flag, double fallback, double min, double max) const {
    const auto text = Value(flag);
    if (!text) return fallback;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text->c_str(), &end);
    // strtod also reads "inf" and "nan", and a NaN would slip through the range test below because
    // both comparisons are false.
    if (!PlainNumber::Is(*text, true) || *end != '\0' || errno == ERANGE || !std::isfinite(v))
        throw UsageError(flag + " must be a number, not " + Quote::Of(*text));
    if (v < min || v > max) {
        // A stream prints a bound of 0.5 as 0.5, where std::to_string would give 0.500000.
        std::ostringstream range;
        range << flag << " must be between " << min << " and " << max << ", not " << *text;
        throw UsageError(range.str());
    }
    return v;
}

// Splits at the first '=', so "LevelSaveID=46" gives the pair LevelSaveID and 46. Order and
// repeated keys are kept, and the int limits passed to ParseInt make the cast lossless.
std::vector<std::pair<std::string, int>> Args::IntPresets() const {
    std::vector<std::pair<std::string, int>> presets;
    for (const std::string& kv : Values("--set")) {
        const auto eq = kv.find('=');
        if (eq == std::string::npos || eq == 0) throw UsageError("--set needs KEY=VALUE, not " + Quote::Of(kv));
        presets.emplace_back(kv.substr(0, eq), static_cast<int>(ParseInt(kv.substr(eq + 1), "--set " + kv.substr(0, eq),
                                                                          INT_MIN, INT_MAX)));
    }
    return presets;
}

}  // namespace medley
