/*
 * Turns the --store and --events flags into checked paths, refusing with UsageError what cannot be
 * used. The store is settled first, because the events path is then compared with it and with the
 * names derived from it. That comparison asks the file system rather than matching text, so
 * another spelling of one file is caught.
 */
#include "app/cli/FilePaths.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "app/cli/Args.h"
#include "engine/core/Quote.h"

namespace medley {

namespace fs = std::filesystem;

namespace {
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // tolower is undefined for negative values other than EOF, which a plain char can
               // hold for non-ASCII bytes.
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// Where a path leads once its folders' links are followed, for telling two names of one file apart.
fs::path Resolved(const std::string& path) {
    std::error_code ec;
    // The weak form accepts a path whose last parts do not exist yet, such as a store before its
    // first run.
    fs::path resolved = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? fs::absolute(path) : resolved;
}

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    // Catches hard links too, but fails when neither file exists; resolved names then decide.
    if (fs::equivalent(a, b, ec)) return true;
    return Resolved(a) == Resolved(b);
}
}  // namespace

void FilePaths::CheckPlain(const std::string& flag, const std::string& path) {
    if (path.empty()) throw UsageError(flag + " needs a file path, not an empty one");
    if (path == ":memory:" || StartsWithNoCase(path, "file:"))
        throw UsageError(flag + " takes a plain file path, not " + Quote::Of(path) +
                         " (write ./" + path + " for a file of that name)");
}

std::optional<std::string> FilePaths::Store(const Args& args, std::optional<std::string> fallback) {
    const std::optional<std::string> given = args.Value("--store");
    if (!given) return fallback;
    // Only a path the user gave is checked; the fallback is returned as it came.
    CheckPlain("--store", *given);
    return given;
}

std::string FilePaths::Events(const Args& args, const std::optional<std::string>& store) {
    const std::string events = args.Value("--events").value_or("-");
    if (events == "-") return events;
    CheckPlain("--events", events);
    if (!store) return events;
    // With store p.db, --events ./p.db-wal is refused.
    for (const char* suffix : {"", "-journal", "-wal", "-shm", ".lock"}) {
        if (SameFile(events, *store + suffix))
            throw UsageError("--events " + Quote::Of(events) + " would overwrite the store " + Quote::Of(*store + suffix));
    }
    return events;
}

}  // namespace medley
