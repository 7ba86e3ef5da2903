/*
 * Reads or changes a progress store from the command line. Run checks the verb and its word count,
 * finds the path and then splits: set opens the file itself as a SqliteStore, while dump and get
 * have SqliteStore::ReadFile fill a MemoryStore and print from that through ToJson. Bad usage
 * leaves as UsageError; a file that cannot be read, a missing key or an unsaved write ends in exit
 * code 1.
 */
#include "app/sim/StoreCommand.h"

#include <climits>
#include <cstdio>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/cli/Args.h"
#include "app/cli/FilePaths.h"
#include "engine/core/Quote.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"

namespace medley {

namespace {
nlohmann::json ToJson(const KeyValueStore& store, const std::string& key) {
    // Keys hold ints or strings; an int reads back through the default unchanged either way.
    const int a = store.GetInt(key, 0), b = store.GetInt(key, 1);
    // Two reads with different defaults tell the kinds apart: a stored 7 gives 7 and 7, a stored 0
    // gives 0 and 0, but a string gives back the defaults 0 and 1, which differ.
    if (a == b) return a;
    return store.GetString(key);
}
}  // namespace

const char* StoreCommand::Help() {
    return "usage: medley store dump [--store PATH]\n"
           "       medley store get KEY [--store PATH]\n"
           "       medley store set KEY VALUE [--store PATH]\n"
           "PATH defaults to the player's own store (" "$XDG_DATA_HOME/medley/progress.db).\n"
           "VALUE is stored as an int when it is a whole number, else as a string. dump and get only read:\n"
           "a missing, unreadable or foreign file is reported (exit code 1) and left as it is. set on a store\n"
           "another Medley is using waits 2 s for it, then says so and exits 1 without writing.\n";
}

int StoreCommand::Run(const std::vector<std::string>& words) {
    const Args args(words, {"--store"}, {"--help"});
    if (args.Has("--help")) {
        std::fputs(Help(), stdout);
        return 0;
    }
    const auto& pos = args.positionals();
    if (pos.empty()) throw UsageError("store needs dump, get or set (try medley store --help)");
    const std::string& verb = pos[0];
    // The counts include the verb: get wants 2 words, so its message says 1 argument. 0 marks an
    // unknown verb.
    const size_t wanted = verb == "dump" ? 1 : verb == "get" ? 2 : verb == "set" ? 3 : 0;
    if (wanted == 0) throw UsageError("unknown store command " + Quote::Of(verb) + " (dump, get or set)");
    if (pos.size() != wanted) throw UsageError("store " + verb + " takes " + std::to_string(wanted - 1) + " argument(s)");

    const std::string path = *FilePaths::Store(args, SqliteStore::DefaultPath());
    if (verb == "set") {
        if (pos[1].empty()) throw UsageError("store set needs a KEY that is not empty");
        SqliteStore store(path);
        const std::string& value = pos[2];
        // ParseInt's UsageError is the signal to fall back to a string, so 12 is stored as an int,
        // and both abc and 3000000000, which is above INT_MAX, as strings.
        try {
            store.SetInt(pos[1], static_cast<int>(Args::ParseInt(value, "VALUE", INT_MIN, INT_MAX)));
        } catch (const UsageError&) {
            store.SetString(pos[1], value);
        }
        // The store has said why on standard error.
        return store.HasUnsavedWrites() ? 1 : 0;
    }

    // Reading never changes the file, whatever state it is in.
    MemoryStore store;
    if (auto problem = SqliteStore::ReadFile(path, store)) {
        std::cerr << "medley store: " << *problem << "\n";
        return 1;
    }
    if (verb == "dump") {
        nlohmann::ordered_json all = nlohmann::ordered_json::object();
        for (const std::string& key : store.Keys()) all[key] = ToJson(store, key);
        std::cout << all.dump() << "\n";
    } else if (verb == "get") {
        // Tested first because ToJson has no way to report a missing key.
        if (!store.HasKey(pos[1])) {
            std::cerr << "medley store: no key " << Quote::Of(pos[1]) << "\n";
            return 1;
        }
        std::cout << ToJson(store, pos[1]).dump() << "\n";
    }
    return 0;
}

}  // namespace medley
