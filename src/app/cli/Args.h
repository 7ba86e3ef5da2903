#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/drive/UsageError.h"

namespace medley {

// Command-line words split into positionals and --flag VALUE pairs, checked against what the
// command accepts.
class Args {
public:
    // Pairs of flags: (flag, other) in `needs` means flag only goes with other; in `excludes`
    // that the two cannot go together.
    struct Rules {
        std::vector<std::pair<std::string, std::string>> needs;
        std::vector<std::pair<std::string, std::string>> excludes;
    };

    // valueFlags take one value and may repeat; switches take none.
    Args(const std::vector<std::string>& words, const std::vector<std::string>& valueFlags,
         const std::vector<std::string>& switches, const Rules& rules = {});

    const std::vector<std::string>& positionals() const { return positionals_; }
    bool Has(const std::string& flag) const { return values_.count(flag) > 0; }
    std::optional<std::string> Value(const std::string& flag) const;
    const std::vector<std::string>& Values(const std::string& flag) const;

    // Whole-number flag within [min, max]; fallback when absent.
    long long Int(const std::string& flag, long long fallback, long long min, long long max) const;

    // Decimal number flag within [min, max]; fallback when absent.
    double Number(const std::string& flag, double fallback, double min, double max) const;

    static long long ParseInt(const std::string& text, const std::string& what, long long min, long long max);
    // Every `--set KEY=VALUE` as (key, int), in order.
    std::vector<std::pair<std::string, int>> IntPresets() const;

private:
    std::vector<std::string> positionals_;
    std::map<std::string, std::vector<std::string>> values_;
};

}  // namespace medley
