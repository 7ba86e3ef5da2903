#include "app/cli/Args.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace medley {

Args::Args(const std::vector<std::string>& words, const std::vector<std::string>& valueFlags,
           const std::vector<std::string>& switches) {
    const auto has = [](const std::vector<std::string>& list, const std::string& w) {
        return std::find(list.begin(), list.end(), w) != list.end();
    };
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w.size() < 2 || w.rfind("--", 0) != 0) {
            positionals_.push_back(w);
        } else if (has(switches, w)) {
            values_[w].push_back("");
        } else if (has(valueFlags, w)) {
            if (i + 1 >= words.size()) throw UsageError(w + " needs a value");
            values_[w].push_back(words[++i]);
        } else {
            throw UsageError("unknown option " + w);
        }
    }
}

std::optional<std::string> Args::Value(const std::string& flag) const {
    const auto it = values_.find(flag);
    if (it == values_.end()) return std::nullopt;
    return it->second.back();
}

const std::vector<std::string>& Args::Values(const std::string& flag) const {
    static const std::vector<std::string> none;
    const auto it = values_.find(flag);
    return it == values_.end() ? none : it->second;
}

long long Args::ParseInt(const std::string& text, const std::string& what, long long min, long long max) {
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno == ERANGE)
        throw UsageError(what + " must be a whole number, not '" + text + "'");
    if (v < min || v > max)
        throw UsageError(what + " must be between " + std::to_string(min) + " and " + std::to_string(max) +
                         ", not " + text);
    return v;
}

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
    if (text->empty() || *end != '\0' || errno == ERANGE || !std::isfinite(v))
        throw UsageError(flag + " must be a number, not '" + *text + "'");
    if (v < min || v > max) {
        std::ostringstream range;
        range << flag << " must be between " << min << " and " << max << ", not " << *text;
        throw UsageError(range.str());
    }
    return v;
}

std::vector<std::pair<std::string, int>> Args::IntPresets() const {
    std::vector<std::pair<std::string, int>> presets;
    for (const std::string& kv : Values("--set")) {
        const auto eq = kv.find('=');
        if (eq == std::string::npos || eq == 0) throw UsageError("--set needs KEY=VALUE, not '" + kv + "'");
        presets.emplace_back(kv.substr(0, eq), static_cast<int>(ParseInt(kv.substr(eq + 1), "--set " + kv.substr(0, eq),
                                                                          INT_MIN, INT_MAX)));
    }
    return presets;
}

}  // namespace medley
