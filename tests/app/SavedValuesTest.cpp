/*
 * Runs the medley program as separate processes on a SQLite store in a temporary folder and checks
 * its exit code, its output and what the file holds afterwards. A test typically seeds the store
 * with `store set` or raw SQL, starts `sim`, reads the event lines it printed, then asks `store
 * dump` for the final state. The processes share nothing but files, so the order of the commands
 * is the test. The expected exit codes are 2 for refused command line words, 1 for a file that
 * cannot be used or progress that was not saved, and 0 for success.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "../TempFolder.h"
#include "MedleyProcess.h"

namespace medley {
namespace {

namespace fs = std::filesystem;

// A folder of its own for one test, removed when the test leaves scope, including by a failed
// ASSERT. The members must stay in this order, as file is built from dir and flag from file.
// Nothing creates s.db here, so a test can tell whether a command made it. The path in flag is
// quoted because the words go through a shell.
struct StoreFolder {
    fs::path dir = MakeTempFolder("medley-saved");
    fs::path file = dir / "s.db";
    std::string flag = " --store '" + file.string() + "'";
    ~StoreFolder() {
        // The error_code overloads keep these calls from throwing filesystem errors out of a
        // destructor. Owner rights are added back first, since entries cannot be removed from a
        // folder without write permission.
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
};

// Counts newlines, not pieces of text: "a\n" is 1 and an unterminated "a" is 0. A check for one
// line therefore also demands that the message ends its line.
std::size_t LineCount(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

// Copies the events of one kind and keeps their order, so index 0 is the earliest. Each event must
// have an "ev" key, because the const operator[] of nlohmann::json does not add a missing one.
std::vector<nlohmann::json> OfKind(const std::vector<nlohmann::json>& events, const std::string& ev) {
    std::vector<nlohmann::json> found;
    std::copy_if(events.begin(), events.end(), std::back_inserter(found), [&](const auto& e) { return e["ev"] == ev; });
    return found;
}

// --- The saved level and coins -------------------------------------------------------------------

void Sql(const fs::path& file, const char* sql);

// A value a hand-edited file or `store set` left: the key's own problem, never the whole store's.
TEST(SavedProgress, AnOutOfRangeOrForeignValueIsLoggedOnceAndReplacedInTheStore) {
    // Numbers beyond a limit go to the nearest end: level -5 becomes 1, level 2147483647 becomes
    // 999999, and a balance of 99999999999 becomes 2147483647. Text and fractions are not
    // converted: 5.5 gives level 1, not 5.
    const struct {
        const char* key;
        const char* stored;  // by `store set`, or as SQL when `sql`
        bool sql;
        int played;  // level built, or the balance shown
        const char* says;  // in the one log line
    } cases[] = {
        {"LevelSaveID", "-5", false, 1, "progress: LevelSaveID held -5"},
        {"LevelSaveID", "0", false, 1, "progress: LevelSaveID held 0"},
        {"LevelSaveID", "2147483647", false, 999999, "progress: LevelSaveID held 2147483647"},
        {"CoinSaveID", "-100", false, 0, "progress: CoinSaveID held -100"},
        {"LevelSaveID", "seven", false, 1, "progress: LevelSaveID held the text 'seven'"},
        {"CoinSaveID", "99999999999", true, 2147483647, "'CoinSaveID' held 99999999999"},
        {"LevelSaveID", "5.5", true, 1, "'LevelSaveID' held 5.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
        const StoreFolder store;
        // Creates the file and its kv table, which the INSERT below needs, and leaves a bystander
        // key whose survival is checked at the end.
        ASSERT_EQ(Medley("store set other 12" + store.flag).code, 0);
        if (c.sql) {
            // The value is spliced in without quotes, so SQLite sees the number literals
            // 99999999999 and 5.5, not text.
            Sql(store.file, (std::string("INSERT INTO kv VALUES('") + c.key + "', " + c.stored + ")").c_str());
        } else {
            ASSERT_EQ(Medley(std::string("store set ") + c.key + " " + c.stored + store.flag).code, 0);
        }
        // Run 0 finds the bad value, logs it and stores the replacement. Run 1 must start from the
        // same level or balance with nothing left to report, which proves the replacement was
        // written and not just used in memory.
        for (int run = 0; run < 2; ++run) {
            const Result r = Medley("sim --seed 1" + store.flag, "2>/dev/null");
            ASSERT_EQ(r.code, 0) << r.out;
            const auto events = Lines(r.out);
            const bool isLevel = std::string(c.key) == "LevelSaveID";
            const auto end = OfKind(events, "end");
            ASSERT_EQ(end.size(), 1u);
            EXPECT_EQ(end[0][isLevel ? "level" : "coins"], c.played);
            if (isLevel) {
                EXPECT_EQ(OfKind(events, "start")[0]["level"], c.played);
            }
            // Each matching log line adds 1, so a message repeated within the first run fails as
            // well as a missing one.
            int said = 0;
            for (const auto& e : OfKind(events, "log"))
                said += e["text"].get<std::string>().find(c.says) != std::string::npos;
            EXPECT_EQ(said, run == 0 ? 1 : 0) << "once, then the store holds the replacement";
        }
        const auto saved = nlohmann::json::parse(Medley("store dump" + store.flag).out);
        // A key absent from the dump passes too, as value() then returns c.played. Only a
        // different stored value fails.
        EXPECT_EQ(saved.value(c.key, c.played), c.played) << saved;
        EXPECT_EQ(saved["other"], 12) << "every other key is kept";
        EXPECT_FALSE(fs::exists(store.dir / "s.db.corrupt")) << "nothing is moved aside";
    }
}

// Here the keys are not the level or the balance, and the replacement is the key's own default: 5
// for MaxMultiplierLevel and 0 for volumeSId. A good CoinSaveID beside them must come through
// unchanged.
TEST(SavedProgress, ATextInAShopOrSettingsKeyIsLoggedOnceAndItsDefaultServes) {
    const StoreFolder store;
    ASSERT_EQ(Medley("store set volumeSId off" + store.flag).code, 0);
    ASSERT_EQ(Medley("store set MaxMultiplierLevel many" + store.flag).code, 0);
    ASSERT_EQ(Medley("store set CoinSaveID 40" + store.flag).code, 0);
    for (int run = 0; run < 2; ++run) {
        const Result r = Medley("sim --seed 1" + store.flag, "2>/dev/null");
        ASSERT_EQ(r.code, 0) << r.out;
        // Joins the matching messages in log order, so the comparison below also pins their
        // number, exact wording and order: MaxMultiplierLevel comes first although it was stored
        // second. Other log lines are ignored.
        std::string said;
        for (const auto& e : OfKind(Lines(r.out), "log")) {
            const std::string text = e["text"];
            if (text.find("held the text") != std::string::npos) said += text + "\n";
        }
        EXPECT_EQ(said, run == 0 ? "progress: MaxMultiplierLevel held the text 'many', not a number; replaced by 5\n"
                                   "progress: volumeSId held the text 'off', not a number; replaced by 0\n"
                                 : "")
            << "once, then the store holds the default";
    }
    const auto saved = nlohmann::json::parse(Medley("store dump" + store.flag).out);
    EXPECT_EQ(saved["volumeSId"], 0);
    EXPECT_EQ(saved["MaxMultiplierLevel"], 5);
    EXPECT_EQ(saved["CoinSaveID"], 40) << "every other key is kept";
}

// Starts one level below the last. Winning 999998 leads to 999999, and winning that leads to
// 999999 again. The balance of -100 counts as 0 before the first payout, so the store ends with
// the sum of the payouts, not that sum less 100.
TEST(SavedProgress, TheLastLevelIsPlayedAgainAndWinsPayIntoANonNegativeBalance) {
    const StoreFolder store;
    ASSERT_EQ(Medley("store set LevelSaveID 999998" + store.flag).code, 0);
    ASSERT_EQ(Medley("store set CoinSaveID -100" + store.flag).code, 0);
    const Result r = Medley("sim --levels 2 --autoplay --seed 1" + store.flag, "2>/dev/null");
    ASSERT_EQ(r.code, 0) << r.out.substr(0, 2000);
    const auto events = Lines(r.out);
    int paid = 0;
    for (const auto& e : OfKind(events, "payout")) paid += e["amount"].get<int>();
    EXPECT_GT(paid, 0);
    std::vector<int> levels;
    for (const auto& e : OfKind(events, "track")) levels.push_back(e["level"].get<int>());
    // Two tracks are the least that two levels need. A further one, built after the second win, is
    // allowed but must also be level 999999.
    ASSERT_GE(levels.size(), 2u);
    EXPECT_EQ(levels[0], 999998);
    for (std::size_t i = 1; i < levels.size(); ++i) EXPECT_EQ(levels[i], 999999) << "track " << i;
    EXPECT_EQ(OfKind(events, "end")[0]["level"], 999999) << "the last level won again stays the last";
    const auto saved = nlohmann::json::parse(Medley("store dump" + store.flag).out);
    EXPECT_EQ(saved["LevelSaveID"], 999999);
    EXPECT_EQ(saved["CoinSaveID"], paid);
}

// The same number, 1000000, meets three rules: --level refuses it as a bad argument (2), --set
// accepts it as a stored value (0), and a settings file holding it fails the run (1) with one line
// naming the setting.
TEST(SavedProgress, LevelsPastTheLastAreRefusedOnTheCommandLineAndInSettings) {
    const StoreFolder store;
    EXPECT_EQ(Medley("sim --level 1000000").code, 2);
    EXPECT_EQ(Medley("sim --set LevelSaveID=1000000 --seed 1 --frames 1" + store.flag, "2>/dev/null").code, 0)
        << "a preset is a stored value like any other";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the program reads it.
    std::ofstream(store.dir / "settings.json") << R"({"GameManager.testMode": true, "GameManager.levelNumberTest": 1000000})";
    const Result r = Medley("sim --settings '" + (store.dir / "settings.json").string() + "'");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(LineCount(r.out), 1u) << r.out;
    EXPECT_NE(r.out.find("levelNumberTest"), std::string::npos) << r.out;
}

TEST(SavedProgress, ARunWhoseProgressNeverReachedTheFilePlaysOnAndFails) {
    // The prepare words run in the same shell ahead of the program. In the last case the ignored
    // XFSZ signal is inherited by the program, so a write past the size limit returns an error
    // instead of killing the process.
    const struct {
        const char* name;
        const char* path;     // under the folder
        const char* prepare;  // shell words before the run
    } cases[] = {
        {"a folder", "folder", "mkdir FOLDER/folder &&"},
        {"a file where its folder goes", "blocked/s.db", "echo x > FOLDER/blocked &&"},
        // Too small for a journal: every commit fails, as on a full disk.
        {"a full disk", "s.db", "trap '' XFSZ; ulimit -f 12;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StoreFolder folder;
        const std::string file = (folder.dir / c.path).string();
        // The store has to be filled before the limit applies, because these two commands must
        // succeed. The 3000 byte pad makes the file larger, and level 2 is the value that must
        // still be there after the failed run.
        if (std::string(c.name) == "a full disk") {
            ASSERT_EQ(Medley("store set pad " + std::string(3000, 'x') + " --store '" + file + "'").code, 0);
            ASSERT_EQ(Medley("store set LevelSaveID 2 --store '" + file + "'").code, 0);
        }
        std::string prepare = c.prepare;
        // Puts the quoted folder in place of the word, so "mkdir FOLDER/folder &&" makes the
        // folder inside the temporary one. One replacement is enough, as no case has the word
        // twice; the full disk case has none and is left alone.
        if (const auto at = prepare.find("FOLDER"); at != std::string::npos)
            prepare.replace(at, 6, "'" + folder.dir.string() + "'");
        // Standard error goes to a file so that the output holds only event lines for Lines() to
        // parse, and the complaint can be read separately.
        const Result r = Medley("sim --levels 2 --autoplay --seed 1 --store '" + file + "'",
                                "2>" + (folder.dir / "err.txt").string(), prepare);
        EXPECT_EQ(r.code, 1);
        std::ifstream err(folder.dir / "err.txt");
        const std::string said(std::istreambuf_iterator<char>(err), {});
        EXPECT_NE(said.find("medley sim: progress did not reach " + file), std::string::npos) << said;
        const auto events = Lines(r.out);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back()["ev"], "end");
        EXPECT_EQ(events.back()["outcome"], "win") << "the game played on from memory";
        const auto writes = OfKind(events, "store");
        EXPECT_FALSE(writes.empty());
        // The default of true makes an event without a "saved" field count as a claim of success,
        // so each write must say false outright.
        for (const auto& e : writes) EXPECT_EQ(e.value("saved", true), false) << "the log never confirms a lost save: " << e;
        if (std::string(c.name) == "a full disk") {
            EXPECT_EQ(Medley("store get LevelSaveID --store '" + file + "'").out, "2\n") << "the file keeps what it had";
        }
    }
}

// --- Reading the store from the command line -----------------------------------------------------

// Every path under the folder with its bytes, to prove nothing was made, moved or written.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    // Folders are entered with empty bytes, so a new empty folder changes the map as much as a new
    // file does. Comparing two snapshots shows added, removed and altered entries, but not changed
    // timestamps.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        std::string bytes;
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        files[entry.path().string()] = bytes;
    }
    return files;
}

// Runs statements on the file directly, without the program, and creates the database if it is
// missing. A failed ASSERT here leaves only this helper, and the calling test goes on. Closing the
// connection releases its locks before the next medley process starts.
void Sql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Both verbs must fail with a single line that fits the cause, and leave the folder as it was.
// SQLite creates a missing file when it opens one with default flags, so the missing path would
// show up in the snapshot if the reader opened it that way.
TEST(StoreCommand, DumpAndGetOnlyReadAndSayWhatIsWrongWithTheFile) {
    const struct {
        const char* name;
        const char* path;  // under the folder
        void (*make)(const fs::path& file);
        const char* says;
    } cases[] = {
        {"missing", "no/such/folder/s.db", [](const fs::path&) {}, "no such file"},
        {"a folder", "folder", [](const fs::path& f) { fs::create_directory(f); }, "not a file"},
        {"foreign database", "scores.db",
         [](const fs::path& f) { Sql(f, "CREATE TABLE scores(name TEXT); INSERT INTO scores VALUES('ann')"); },
         "not Medley's"},
        {"garbage", "junk.db", [](const fs::path& f) { std::ofstream(f) << std::string(5000, 'Z'); }, "junk.db"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StoreFolder folder;
        const fs::path file = folder.dir / c.path;
        c.make(file);
        // Taken after make has built the case, so that only what the two verbs do can make a
        // difference.
        const auto before = Snapshot(folder.dir);
        for (const char* verb : {"dump", "get LevelSaveID"}) {
            const Result r = Medley(std::string("store ") + verb + " --store '" + file.string() + "'");
            EXPECT_EQ(r.code, 1) << verb;
            EXPECT_EQ(LineCount(r.out), 1u) << r.out;
            EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        }
        EXPECT_EQ(Snapshot(folder.dir), before);
    }
}

// SQLite reads these as a URI or a store in memory: each would save nothing where the player looks.
TEST(StorePaths, OnlyPlainFilePathsAreTakenForTheStoreAndTheEvents) {
    // The inner quotes are for the shell: '' arrives as an empty argument, and the question mark
    // is not treated as a wildcard. FILE: checks that the prefix is refused in capitals too.
    const char* paths[] = {"''", ":memory:", "'file:u.db?mode=memory'", "file:v.db", "FILE:w.db"};
    const char* commands[] = {"sim --seed 1 --store %", "sim --seed 1 --events %", "store dump --store %",
                              "store set k 1 --store %", "--store %", "--events %"};
    for (const char* path : paths) {
        for (const char* command : commands) {
            std::string words = command;
            // Each command holds one % where the path goes, so "store dump --store %" becomes
            // "store dump --store :memory:".
            words.replace(words.find('%'), 1, path);
            SCOPED_TRACE(words);
            const StoreFolder folder;
            // Runs from inside the empty folder, so a relative path such as file:v.db taken as a
            // plain name would leave a file there and fail the is_empty check.
            const Result r = Medley(words, "2>&1", "cd '" + folder.dir.string() + "' &&");
            EXPECT_EQ(r.code, 2) << r.out;
            EXPECT_EQ(LineCount(r.out), 1u) << r.out;
            EXPECT_NE(r.out.find(words.find("--events") != std::string::npos ? "--events" : "--store"), std::string::npos)
                << r.out;
            EXPECT_TRUE(fs::is_empty(folder.dir)) << "nothing is written anywhere";
        }
    }
}

TEST(StorePaths, TheEventsMayNotNameTheStore) {
    const StoreFolder folder;
    ASSERT_EQ(Medley("store set CoinSaveID 900" + folder.flag).code, 0);
    const std::string before = Medley("store dump" + folder.flag).out;
    // Different spellings of one file: the plain name, a dot path, a way out of the folder and
    // back in (expanded by the shell after cd), and a symbolic link. The last name is where SQLite
    // keeps its rollback journal for s.db, so events written there would clash with it.
    for (const char* events : {"s.db", "./s.db", "../$(basename \"$PWD\")/s.db", "link.db", "s.db-journal"}) {
        SCOPED_TRACE(events);
        // The folder is shared by the loop's runs. Without rm, ln would fail on the second pass,
        // and the && after it would keep the program from starting.
        const Result r = Medley(std::string("sim --seed 1 --store s.db --events ") + events, "2>&1",
                                "cd '" + folder.dir.string() + "' && rm -f link.db && ln -s s.db link.db &&");
        EXPECT_EQ(r.code, 2) << r.out;
        EXPECT_NE(r.out.find("would overwrite the store"), std::string::npos) << r.out;
        EXPECT_EQ(Medley("store dump" + folder.flag).out, before) << "the progress is untouched";
    }
}

TEST(StoreCommand, DumpOfAWriteAheadFileMakesNoCompanionFiles) {
    const StoreFolder folder;
    ASSERT_EQ(Medley("store set CoinSaveID 900" + folder.flag).code, 0);
    // The file stays marked as write-ahead after this. Closing the last connection normally folds
    // the log into s.db and deletes the -wal and -shm files, so the snapshot starts without them.
    // An ordinary open for reading could bring them back.
    Sql(folder.file, "PRAGMA journal_mode = WAL; INSERT INTO kv VALUES('late', 5)");
    const auto before = Snapshot(folder.dir);
    const Result r = Medley("store dump" + folder.flag);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out, "{\"CoinSaveID\":900,\"late\":5}\n");
    EXPECT_EQ(Snapshot(folder.dir), before) << "no -wal or -shm beside it";
}

// Two runs on one store: the second waits for the first briefly, then plays on from memory and
// says it cannot save, rather than overwrite the first one's newer progress with its own.
TEST(StoreCommand, ASecondProcessOnAStoreInUseSaysItCannotSaveAndOverwritesNothing) {
    const StoreFolder folder;
    ASSERT_EQ(Medley("store set CoinSaveID 1000" + folder.flag).code, 0);
    const fs::path events = folder.dir / "first.jsonl";
    // Started with fork and exec, not through the shell, so that first is the process id of medley
    // itself. The message checked below quotes that number, and SIGKILL must reach the process
    // holding the store.
    const pid_t first = fork();
    ASSERT_NE(first, -1);
    if (first == 0) {
        execl(MEDLEY_BINARY, MEDLEY_BINARY, "sim", "--autoplay", "--levels", "1000", "--seed", "1", "--store",
              folder.file.c_str(), "--events", events.c_str(), static_cast<char*>(nullptr));
        // Reached only if exec fails. _exit ends the child without running the test program's exit
        // handlers or flushing its copied buffers.
        _exit(127);
    }
    // Its first event comes once it holds the store.
    for (int wait = 0; wait < 3000 && (!fs::exists(events) || fs::file_size(events) == 0); ++wait) usleep(10'000);
    ASSERT_GT(fs::file_size(events), 0u);
    // Both commands must finish while the first process is still alive, so the kill comes after
    // them. It comes before the dump, so that the first run can write nothing between the log
    // being read and the store being compared.
    const Result set = Medley("store set CoinSaveID 5" + folder.flag);
    const Result sim = Medley("sim --levels 1 --autoplay --seed 2" + folder.flag, "2>" + (folder.dir / "err.txt").string());
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);

    EXPECT_EQ(set.code, 1);
    EXPECT_NE(set.out.find("another Medley (process " + std::to_string(first) + ") is using it"), std::string::npos)
        << set.out;
    EXPECT_EQ(sim.code, 1);
    std::ifstream err(folder.dir / "err.txt");
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(err), {}).find("progress did not reach"), std::string::npos);
    const auto second = Lines(sim.out);
    ASSERT_FALSE(second.empty());
    for (const auto& e : OfKind(second, "store")) EXPECT_EQ(e.value("saved", true), false) << e;

    // What the store holds is the first run's last confirmed write, never the others'.
    int last = 1000;
    std::ifstream in(events);
    for (std::string line; std::getline(in, line);) {
        // SIGKILL can cut the last line short. With exceptions off, such a line parses as
        // discarded and is skipped.
        const auto e = nlohmann::json::parse(line, nullptr, false);
        if (!e.is_discarded() && e["ev"] == "store" && e["key"] == "CoinSaveID") last = e["value"];
    }
    EXPECT_EQ(nlohmann::json::parse(Medley("store dump" + folder.flag).out)["CoinSaveID"], last);
}

// The shell passes '' as a real but empty argument. It is refused before the store is opened for
// writing, so no file appears.
TEST(StoreCommand, ASetNeedsAKey) {
    const StoreFolder store;
    const Result r = Medley("store set '' 5" + store.flag);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(LineCount(r.out), 1u) << r.out;
    EXPECT_FALSE(fs::exists(store.file));
}

}  // namespace
}  // namespace medley
