#pragma once
#include <optional>
#include <string>

namespace medley {

class Args;

// The files a command writes, as the user named them: plain paths only. SQLite would take
// "file:..." for a URI and ":memory:" (or "") for a store that lives in memory, and either would
// save nothing where the player looks; an events file on the store would overwrite the progress.
// Each throws UsageError naming the flag and what is wrong.
class FilePaths {
public:
    // --store, or the fallback when it is absent.
    static std::optional<std::string> Store(const Args& args, std::optional<std::string> fallback);
    // --events, "-" (standard output) when absent; never the store or a file SQLite keeps beside it.
    static std::string Events(const Args& args, const std::optional<std::string>& store);

private:
    static void CheckPlain(const std::string& flag, const std::string& path);
};

}  // namespace medley
