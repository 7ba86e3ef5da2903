/*
 * Tests the key-value stores: a contract run against the memory, SQLite and browser backends, then
 * the promises each persistent one makes about its own storage. The SQLite tests work on a
 * progress.db in a fresh temporary folder, damage, lock or remove it from outside, and then reopen
 * the store to see what survived. Raw SQL and byte access build and inspect files independently of
 * the store, and forked children stand for crashed writers, other users and second processes. A
 * LogCapture in most of them checks that trouble is reported once and that normal operation stays
 * silent.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/BrowserStore.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/StorageArea.h"
#include "../MapArea.h"
#include "../TempFolder.h"

namespace medley {
namespace {

namespace fs = std::filesystem;
using Value = KeyValueStore::Value;

fs::path MakeTempDir() { return MakeTempFolder("medley-store"); }

// Tests lock folders and files down; give them back before deleting.
void RemoveTree(const fs::path& dir) {
    // The error_code overloads keep cleanup from throwing; what cannot be removed is left behind
    // without failing the test.
    std::error_code ec;
    // The top folder comes first, since the iterator cannot list a folder it may not read.
    // Permissions are added, so bits already set stay as they are.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(dir, ec);
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Raw SQLite, to build files the store did not write and to look at what it did write.
std::vector<std::string> RunSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::vector<std::string> cells;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) ADD_FAILURE() << "cannot open " << file;
    char* error = nullptr;
    // SQLite takes a plain C function pointer, which only a lambda without captures converts to,
    // so the result vector travels through the void pointer. Cells are appended row after row:
    // three rows of two columns give six strings.
    const auto collect = [](void* out, int count, char** values, char**) {
        auto& into = *static_cast<std::vector<std::string>*>(out);
        // SQLite passes a NULL cell as a null pointer, from which a string must not be built.
        for (int i = 0; i < count; ++i) into.push_back(values[i] ? values[i] : "NULL");
        return 0;
    };
    if (sqlite3_exec(db, sql.c_str(), collect, &cells, &error) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << (error ? error : "?");
    }
    // The message was allocated by SQLite and must go back through its own free, which accepts
    // null when there was no error.
    sqlite3_free(error);
    sqlite3_close(db);
    return cells;
}

std::string Joined(const LogCapture& log) {
    std::string all;
    for (const auto& entry : log.Entries()) all += entry + "\n";
    return all;
}

// Main files moved aside next to the store, companions (-journal) left out.
std::vector<fs::path> MovedAside(const fs::path& dir) {
    // The optional number at the end admits further copies made under the same time stamp.
    // regex_match needs the whole name to fit, which is what leaves the companions out.
    static const std::regex name(R"(progress\.db\.corrupt-\d{8}T\d{6}Z(-\d+)?)");
    std::vector<fs::path> moved;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (std::regex_match(entry.path().filename().string(), name)) moved.push_back(entry.path());
    }
    // Directory iteration has no fixed order, so the names are sorted to make results repeatable.
    std::sort(moved.begin(), moved.end());
    return moved;
}

struct MapAreaHolder {
    MapArea area;
};
// The area first, so it is there before the store reads it.
class BrowserStoreOnMap : private MapAreaHolder, public BrowserStore {
public:
    BrowserStoreOnMap() : BrowserStore(area) {}
};

// --- Behaviour every backend shares ---------------------------------------------------------------

template <typename Store>
class StoreContract : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = MakeTempDir();
        // The SQLite backend needs a path in the temporary folder: its default constructor opens
        // the store at DefaultPath, which would be the real one of whoever runs the tests.
        if constexpr (std::is_same_v<Store, SqliteStore>) {
            store_ = std::make_unique<SqliteStore>((dir_ / "progress.db").string());
        } else {
            store_ = std::make_unique<Store>();
        }
    }
    void TearDown() override {
        // The store is closed before its folder goes, so that no backend still has a file open
        // inside the tree being deleted.
        store_.reset();
        RemoveTree(dir_);
    }
    // Through the interface, as the game sees it.
    KeyValueStore& Subject() { return *store_; }

    fs::path dir_;
    std::unique_ptr<KeyValueStore> store_;
};

using Backends = ::testing::Types<MemoryStore, SqliteStore, BrowserStoreOnMap>;
// Each TYPED_TEST below is run once for each of the three backends, so an expectation added there
// has to hold for all of them.
TYPED_TEST_SUITE(StoreContract, Backends);

TYPED_TEST(StoreContract, MissingKeysReadAsDefaults) {
    // The fixture is a template, so its members are found only through this->.
    KeyValueStore& store = this->Subject();
    EXPECT_EQ(store.GetInt("laps"), 0);
    EXPECT_EQ(store.GetInt("laps", 3), 3);
    EXPECT_EQ(store.GetString("car"), "");
    EXPECT_EQ(store.GetString("car", "red"), "red");
    EXPECT_FALSE(store.HasKey("laps"));
    EXPECT_TRUE(store.Keys().empty());
}

TYPED_TEST(StoreContract, ValuesReadBackExactly) {
    KeyValueStore& store = this->Subject();
    const std::vector<std::pair<std::string, int>> ints = {
        {"zero", 0}, {"one", 1}, {"negative", -1}, {"max", INT_MAX}, {"min", INT_MIN}};
    // The text with the zero byte is given its length of 3, because built from the literal alone
    // it would end after "a". The last entry shows that an empty key is a valid key.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"empty", ""},
        {"plain", "blue"},
        {"nul", std::string("a\0b", 3)},
        {"utf8", "\xc3\xbc\xf0\x9f\x8f\x81"},
        {"long", std::string(10000, 'x')},
        {"", "empty key"}};
    // Everything is written before anything is read, so a write that disturbed another key would
    // be noticed.
    for (const auto& [key, value] : ints) store.SetInt(key, value);
    for (const auto& [key, value] : strings) store.SetString(key, value);
    for (const auto& [key, value] : ints) {
        EXPECT_TRUE(store.HasKey(key)) << key;
        // 42 is none of the stored numbers, so a read that wrongly fell back to the default could
        // not pass for the right value.
        EXPECT_EQ(store.GetInt(key, 42), value) << key;
    }
    for (const auto& [key, value] : strings) {
        EXPECT_TRUE(store.HasKey(key)) << key;
        EXPECT_EQ(store.GetString(key, "default"), value) << key;
    }
}

TYPED_TEST(StoreContract, OtherTypeReadsAsDefaultAndOverwritesReplaceType) {
    KeyValueStore& store = this->Subject();
    store.SetString("number_text", "12");
    store.SetInt("count", 5);
    // Values are not converted between types: the text "12" read as an int gives the default 7,
    // not 12, yet the key still counts as present.
    EXPECT_EQ(store.GetInt("number_text", 7), 7);
    EXPECT_EQ(store.GetString("count", "none"), "none");
    EXPECT_TRUE(store.HasKey("number_text"));
    EXPECT_TRUE(store.HasKey("count"));

    store.SetString("count", "five");
    EXPECT_EQ(store.GetString("count"), "five");
    EXPECT_EQ(store.GetInt("count", -1), -1);
    store.SetInt("count", 6);
    EXPECT_EQ(store.GetInt("count"), 6);
    EXPECT_EQ(store.GetString("count", "none"), "none");
}

TYPED_TEST(StoreContract, DeletesAndSortedKeys) {
    KeyValueStore& store = this->Subject();
    for (const char* key : {"b", "a", "c", "A"}) store.SetInt(key, 1);
    // Keys are ordered by byte value, so "A" (65) comes before "a" (97).
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"A", "a", "b", "c"}));

    store.DeleteKey("a");
    // Deleting a key that was never set is allowed and changes nothing.
    store.DeleteKey("never_set");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 9), 9);
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"A", "b", "c"}));

    store.DeleteAll();
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_FALSE(store.HasKey("b"));
    store.SetString("a", "again");
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"a"});
    store.Save();
    EXPECT_EQ(store.GetString("a"), "again");
}

TYPED_TEST(StoreContract, ObserverSeesEveryValueWritten) {
    KeyValueStore& store = this->Subject();
    std::vector<std::pair<std::string, Value>> seen;
    // The flag tells whether the value reached storage, which must be true here as nothing refuses
    // the writes.
    store.SetWriteObserver([&](const std::string& key, const Value& value, bool saved) {
        EXPECT_TRUE(saved) << key;
        seen.emplace_back(key, value);
    });
    store.SetInt("laps", 3);
    store.SetInt("laps", 3);  // a repeat is still a write the simulator wants to see
    store.SetString("car", "red");
    store.DeleteKey("laps");
    store.DeleteAll();
    // Five calls give three entries: deletes are not reported.
    const std::vector<std::pair<std::string, Value>> expected = {
        {"laps", Value(3)}, {"laps", Value(3)}, {"car", Value(std::string("red"))}};
    EXPECT_EQ(seen, expected);

    // The observer refers to the local list, while the store lives on until TearDown, so it is
    // taken off before the list ends. The unchanged size shows that it is no longer called.
    store.SetWriteObserver(nullptr);
    store.SetInt("laps", 4);
    EXPECT_EQ(seen.size(), expected.size());
}

// --- SqliteStore on disk -----------------------------------------------------------------------------

class SqliteStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = MakeTempDir();
        path_ = dir_ / "progress.db";
    }
    void TearDown() override { RemoveTree(dir_); }

    fs::path dir_;
    fs::path path_;
};

TEST_F(SqliteStoreTest, DefaultPathFollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // XDG_DATA_HOME counts only when it holds an absolute path. Unset, empty and relative values
    // all fall back to .local/share under HOME.
    const Case cases[] = {
        {"/data", "/home/ann", "/data/medley/progress.db"},
        {nullptr, "/home/ann", "/home/ann/.local/share/medley/progress.db"},
        {"", "/home/ann", "/home/ann/.local/share/medley/progress.db"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/medley/progress.db"},
    };
    // The value is copied because a later setenv may invalidate the pointer from getenv. An empty
    // optional keeps unset apart from set but empty, which matters when it is put back.
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto put = [](const char* name, const char* value) {
        value ? setenv(name, value, 1) : unsetenv(name);
    };
    const std::optional<std::string> xdg = saved("XDG_DATA_HOME");
    const std::optional<std::string> home = saved("HOME");
    for (const Case& c : cases) {
        put("XDG_DATA_HOME", c.xdg);
        put("HOME", c.home);
        EXPECT_EQ(SqliteStore::DefaultPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }

    // The default location's folders are made on open.
    put("XDG_DATA_HOME", (dir_ / "xdg").c_str());
    {
        // The inner block closes the store before the next line opens the same file by its
        // explicit path.
        SqliteStore store;
        store.SetInt("laps", 2);
    }
    EXPECT_EQ(SqliteStore(SqliteStore::DefaultPath()).GetInt("laps"), 2);
    EXPECT_TRUE(fs::is_regular_file(dir_ / "xdg" / "medley" / "progress.db"));

    // The environment belongs to the whole test process. The checks above are EXPECTs and do not
    // return early, so a failed one still reaches this restore.
    put("XDG_DATA_HOME", xdg ? xdg->c_str() : nullptr);
    put("HOME", home ? home->c_str() : nullptr);
}

TEST_F(SqliteStoreTest, ValuesSurviveReopenWithTheirTypes) {
    {
        SqliteStore store(path_.string());
        store.SetInt("best_lap_ms", 81234);
        store.SetString("car", "red");
        store.SetString("car", "blue");
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
        // Text that looks like a number must stay text: converted on its way to the file it would
        // come back as "7".
        store.SetString("digits", "007");
    }
    {
        SqliteStore store(path_.string());
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"best_lap_ms", "car", "digits"}));
        EXPECT_EQ(store.GetInt("best_lap_ms"), 81234);
        EXPECT_EQ(store.GetString("car"), "blue");
        EXPECT_EQ(store.GetString("digits"), "007");
    }
    // Asks SQLite itself for the stored types, as the pairs key, type, key, type in one flat list.
    EXPECT_EQ(RunSql(path_, "SELECT key, typeof(value) FROM kv ORDER BY key"),
              (std::vector<std::string>{"best_lap_ms", "integer", "car", "text", "digits", "text"}));
    {
        // Clearing and then writing must both reach the file, so the next open finds the new key
        // alone.
        SqliteStore store(path_.string());
        store.DeleteAll();
        store.SetInt("fresh", 1);
    }
    EXPECT_EQ(SqliteStore(path_.string()).Keys(), std::vector<std::string>{"fresh"});
}

TEST_F(SqliteStoreTest, WriteIsOnDiskWhenAKilledWriterReturnedFromIt) {
    // The temporary store is closed at the end of this statement, before the fork, because an open
    // SQLite connection must not be carried into a child process.
    SqliteStore(path_.string()).SetInt("laps", 3);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        SqliteStore store(path_.string());
        store.SetString("car", "green");
        store.SetInt("best_lap_ms", 79999);
        // SIGKILL cannot be caught, so no destructor or final flush runs. Whatever the parent
        // finds was on disk when the setters returned.
        kill(getpid(), SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Makes sure the child died from the signal; had it reached _exit or failed earlier, the test
    // would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    LogCapture log;
    SqliteStore store(path_.string());
    EXPECT_EQ(store.GetInt("laps"), 3);
    EXPECT_EQ(store.GetString("car"), "green");
    EXPECT_EQ(store.GetInt("best_lap_ms"), 79999);
    EXPECT_TRUE(log.Entries().empty()) << Joined(log);
}

TEST_F(SqliteStoreTest, ReadingAFileLeftInsideACommitShowsTheLastCommitAndChangesNothing) {
    SqliteStore(path_.string()).SetInt("laps", 3);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // A writer stopped after its changes reached the file but before the commit.
        sqlite3* db = nullptr;
        sqlite3_open(path_.c_str(), &db);
        // A cache of one page forces SQLite to write changed pages into the main file before the
        // commit. The 500 rows of 400 random bytes, some 200000 bytes, are far more than it can
        // hold back.
        sqlite3_exec(db,
                     "PRAGMA journal_mode = TRUNCATE; PRAGMA cache_size = 1; BEGIN IMMEDIATE;"
                     "UPDATE kv SET value = 4 WHERE key = 'laps';"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)"
                     "INSERT INTO kv SELECT 'k' || i, randomblob(400) FROM n;",
                     nullptr, nullptr, nullptr);
        // Leaving without commit or close keeps the journal, which holds the old pages needed for
        // the rollback.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const fs::path journal = path_.string() + "-journal";
    // In TRUNCATE mode a finished transaction empties the journal, so a size above zero proves
    // that this one is still pending.
    ASSERT_GT(fs::file_size(journal), 0u) << "the test needs a journal to roll back";
    const std::string file = ReadBytes(path_), pending = ReadBytes(journal);

    MemoryStore read;
    EXPECT_EQ(SqliteStore::ReadFile(path_.string(), read), std::nullopt);
    EXPECT_EQ(read.Keys(), std::vector<std::string>{"laps"});
    EXPECT_EQ(read.GetInt("laps"), 3);
    // A normal SQLite open would roll the journal back into the file. Comparing both files byte by
    // byte shows that ReadFile got the old value without doing so.
    EXPECT_EQ(ReadBytes(path_), file);
    EXPECT_EQ(ReadBytes(journal), pending);
    // Comes last because this open may finish the rollback and so change the files compared above.
    EXPECT_EQ(SqliteStore(path_.string()).GetInt("laps"), 3) << "the game's own open agrees";
}

TEST_F(SqliteStoreTest, EmptyFileAndTablelessDatabaseAreAdopted) {
    // The second case writes a field of the database header, which leaves a valid, non-empty
    // database without any table. Neither counts as damage, so nothing may be logged or moved
    // aside.
    const std::pair<const char*, void (*)(const fs::path&)> cases[] = {
        {"zero bytes", [](const fs::path& file) { WriteBytes(file, ""); }},
        {"no tables", [](const fs::path& file) { RunSql(file, "PRAGMA user_version = 7"); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        fs::remove(path_);
        make(path_);
        LogCapture log;
        // The temporary closes at the end of the statement, so the next line reads what reached
        // the file.
        SqliteStore(path_.string()).SetInt("laps", 4);
        EXPECT_EQ(SqliteStore(path_.string()).GetInt("laps"), 4);
        EXPECT_TRUE(log.Entries().empty()) << Joined(log);
        EXPECT_TRUE(MovedAside(dir_).empty());
    }
}

TEST_F(SqliteStoreTest, WaitsOutABriefLockHeldByAnotherProgram) {
    SqliteStore store(path_.string());
    store.SetInt("laps", 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // An exclusive transaction keeps other connections from reading and writing, so the store's
    // next write has to wait. Both ASSERTs stand before the thread starts, since returning with an
    // unjoined thread would end the program.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });

    LogCapture log;
    const auto start = std::chrono::steady_clock::now();
    store.SetInt("laps", 2);
    const auto waited = std::chrono::steady_clock::now() - start;
    // The thread still uses the other connection, so it has to finish before that is closed.
    release.join();
    sqlite3_close(other);

    // The lock is held for about 300 ms from the start of the thread, and the clock starts
    // slightly later; a bound of 200 ms leaves room for that gap.
    EXPECT_GE(waited, std::chrono::milliseconds(200));
    EXPECT_TRUE(log.Entries().empty()) << Joined(log);
    EXPECT_EQ(SqliteStore(path_.string()).GetInt("laps"), 2);
}

TEST_F(SqliteStoreTest, FileRemovedWhileOpenIsWrittenAgainInFull) {
    SqliteStore store(path_.string());
    store.SetInt("laps", 3);
    store.SetString("car", "red");
    // On POSIX systems a removed file lives on for those who have it open, so further writes could
    // succeed and still be lost when it is closed. The store has to notice that the path is gone.
    fs::remove(path_);

    LogCapture log;
    store.SetInt("best_lap_ms", 80000);
    store.SetInt("coins", 12);
    // The first write after the removal reports it and builds the file anew; the second finds a
    // working file and adds no line.
    EXPECT_EQ(log.Entries().size(), 1u) << Joined(log);
    EXPECT_TRUE(log.Contains("removed")) << Joined(log);

    SqliteStore reopened(path_.string());
    // laps and car were written before the removal and never again, so they can only have come
    // from what the store holds in memory.
    EXPECT_EQ(reopened.Keys(), (std::vector<std::string>{"best_lap_ms", "car", "coins", "laps"}));
}

TEST_F(SqliteStoreTest, RepeatedDamageNeverOverwritesAnEarlierCopy) {
    // The rounds usually fall within the same second, so a name made from the time alone would
    // collide. Each round also replaces the working store that the one before left at the path.
    for (int round = 0; round < 3; ++round) {
        WriteBytes(path_, "not a database, round " + std::to_string(round));
        LogCapture log;
        SqliteStore store(path_.string());
        EXPECT_EQ(log.Entries().size(), 1u) << Joined(log);
    }
    std::vector<std::string> contents;
    for (const fs::path& moved : MovedAside(dir_)) contents.push_back(ReadBytes(moved));
    // Sorted by content, the copies stand in the order of the rounds, whatever names they were
    // given.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"not a database, round 0", "not a database, round 1",
                                                   "not a database, round 2"}));
}

// --- The browser's storage -------------------------------------------------------------------------

TEST(BrowserStoreTest, WritesAreInTheBrowserAtOnceAndSurviveAReload) {
    MapArea area;
    {
        BrowserStore store(area);
        store.SetInt("LevelSaveID", 6);
        // Keys carry the prefix medley/ and ints the mark i:, so the number 6 is stored as the
        // text "i:6".
        EXPECT_EQ(area.items.at("medley/LevelSaveID"), "i:6") << "written before the call returns";
        store.SetInt("CoinSaveID", -3);
        // The text starts like a stored int on purpose: the stored form must tell the two apart,
        // or the reload would misread it.
        store.SetString("name", "i:7 not a number");
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
    }
    area.items["someone-else"] = "i:1";  // another page's key on the same origin
    BrowserStore reloaded(area);
    EXPECT_EQ(reloaded.GetInt("LevelSaveID"), 6);
    EXPECT_EQ(reloaded.GetInt("CoinSaveID"), -3);
    EXPECT_EQ(reloaded.GetString("name"), "i:7 not a number") << "a string is never parsed as a number";
    EXPECT_EQ(reloaded.GetInt("name", 9), 9);
    EXPECT_EQ(reloaded.Keys(), (std::vector<std::string>{"CoinSaveID", "LevelSaveID", "name"}));
    reloaded.DeleteAll();
    // Deleting everything covers only the store's own prefix; the other page's key stays.
    EXPECT_EQ(area.items, (std::map<std::string, std::string>{{"someone-else", "i:1"}}));
}

TEST(BrowserStoreTest, DamagedValuesGoAsideWithOneLineAndNothingElseIsLost) {
    MapArea area;
    // One good value among five damaged ones: no digits after the mark, something after the
    // digits, no mark at all, a number beyond the int range, and an empty text.
    area.items = {{"medley/LevelSaveID", "i:12"}, {"medley/a", "i:"},     {"medley/b", "i:3x"},
                  {"medley/c", "7"},              {"medley/d", "i:99999999999"}, {"medley/e", ""}};
    for (int round = 1; round <= 2; ++round) {
        // The first round moved the bad values away, so only this new one is left to find. The
        // second log line therefore names a alone, and its copy gets the number 2.
        if (round == 2) area.items["medley/a"] = "i:second damage";
        LogCapture log;
        BrowserStore store(area);
        ASSERT_EQ(log.Entries().size(), 1u) << Joined(log);
        EXPECT_TRUE(log.Contains(round == 1 ? "a, b, c, d, e" : "for a;")) << Joined(log);
        EXPECT_EQ(store.GetInt("LevelSaveID"), 12);
        EXPECT_EQ(store.Keys(), std::vector<std::string>{"LevelSaveID"});
        EXPECT_EQ(store.GetInt("a", 5), 5) << "a damaged key starts from its default";
    }
    EXPECT_EQ(area.items.at("medley-damaged/a/1"), "i:");
    EXPECT_EQ(area.items.at("medley-damaged/a/2"), "i:second damage") << "an earlier copy is never overwritten";
    EXPECT_EQ(area.items.at("medley-damaged/d/1"), "i:99999999999");
    // The damaged original is taken out of the live keys once its copy exists, otherwise each
    // start would report it again.
    EXPECT_FALSE(area.items.count("medley/a"));
}

TEST(BrowserStoreTest, RefusedWritesLogOncePlayOnAndCatchUpLater) {
    MapArea area;
    BrowserStore store(area);
    // Set after the store has opened, so only the writes are refused.
    area.refuses = true;
    LogCapture log;
    store.SetInt("LevelSaveID", 2);
    store.SetInt("CoinSaveID", 40);
    // Two refused writes give a single line: the trouble is reported when it begins, not for each
    // write.
    EXPECT_EQ(log.Entries().size(), 1u) << Joined(log);
    EXPECT_EQ(store.GetInt("LevelSaveID"), 2) << "the game reads what it wrote";
    EXPECT_TRUE(store.HasUnsavedWrites());
    area.refuses = false;
    // The first write that succeeds also brings the waiting ones along. CoinSaveID arrives with 40
    // though it is not set again, and LevelSaveID holds the newest value 3, not the refused 2.
    store.SetInt("LevelSaveID", 3);
    EXPECT_FALSE(store.HasUnsavedWrites());
    EXPECT_EQ(area.items, (std::map<std::string, std::string>{{"medley/CoinSaveID", "i:40"}, {"medley/LevelSaveID", "i:3"}}));
}

// --- Files that are not a readable store -------------------------------------------------------------

struct UnreadableCase {
    const char* name;
    void (*make)(const fs::path& file);
    // What the fresh store starts with from the kept-aside file: laps, or 0 for nothing.
    int carriedLaps = 0;
    // Opened by another user when the tests run as root, whom permission bits do not stop.
    bool asOtherUser = false;
};

// GoogleTest finds this overload by name and prints the case with it, where it would otherwise
// dump the bytes of the struct.
void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class SqliteStoreUnreadable : public SqliteStoreTest, public ::testing::WithParamInterface<UnreadableCase> {};

// Goes through a pipe as raw bytes, so it must stay trivially copyable: no strings or pointers. A
// laps of -1 means that no answer came.
struct FirstOpen {
    int laps = -1;
    bool saved = false;
};

// Opens the store, reads laps (default 5) and saves laps = 6; in a child process of another user
// when asked and running as root.
FirstOpen OpenAndSave(const fs::path& file, bool asOtherUser) {
    const auto run = [&] {
        SqliteStore store(file.string());
        // Read before the write below, so laps shows what the open itself recovered, or 5 when it
        // recovered nothing.
        FirstOpen seen{store.GetInt("laps", 5), false};
        store.SetInt("laps", 6);
        seen.saved = !store.HasUnsavedWrites();
        return seen;
    };
    if (!asOtherUser || geteuid() != 0) return run();
    // The other user has to create, rename and lock files in this folder, which belongs to root
    // until it is opened up.
    fs::permissions(file.parent_path(), fs::perms::all);
    int out[2];
    if (pipe(out) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        // The group goes first: once the user id is changed, the process no longer has the right
        // to change its group.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        const FirstOpen seen = run();
        // _exit keeps the child from running on into the parent's remaining tests and cleanup. A
        // short write becomes exit code 3, which the parent's status check reports.
        _exit(write(out[1], &seen, sizeof seen) == sizeof seen ? 0 : 3);
    }
    // The parent gives up its own write end, because a read sees the end of the pipe only when no
    // writer is left. With it open, a child that died silently would leave the read waiting
    // forever.
    close(out[1]);
    FirstOpen seen;
    if (read(out[0], &seen, sizeof seen) != sizeof seen) ADD_FAILURE() << "the other user's open said nothing";
    close(out[0]);
    int status = 0;
    // Collects the child so that it does not remain as a zombie, and gets its exit code for the
    // check.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    return seen;
}

TEST_P(SqliteStoreUnreadable, IsKeptAsideOnceAndWhatItStillGivesIsCarriedOver) {
    const UnreadableCase& c = GetParam();
    c.make(path_);
    // Taken before the store first opens the file, to prove that the copy kept aside is identical
    // to the last byte.
    const std::string original = ReadBytes(path_);

    LogCapture log;
    const FirstOpen first = OpenAndSave(path_, c.asOtherUser);
    EXPECT_EQ(first.laps, c.carriedLaps ? c.carriedLaps : 5);
    EXPECT_TRUE(first.saved) << "the fresh file takes writes";
    const std::vector<fs::path> moved = MovedAside(dir_);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadBytes(moved[0]), original);
    // The other user's store runs in a child process, and its log lines stay in that process's
    // memory. The parent can check the log only when the open ran here.
    if (!c.asOtherUser || geteuid() != 0) {
        ASSERT_EQ(log.Entries().size(), 1u) << Joined(log);
        EXPECT_TRUE(log.Contains(path_.string())) << Joined(log);
        EXPECT_TRUE(log.Contains(moved[0].string())) << Joined(log);
    }

    // The fresh file is a working store, and every later save is kept.
    log.Clear();
    // 6 is what OpenAndSave wrote after the recovery, so the fresh file kept it.
    EXPECT_EQ(SqliteStore(path_.string()).GetInt("laps"), 6);
    SqliteStore(path_.string()).SetInt("laps", 7);
    EXPECT_EQ(SqliteStore(path_.string()).GetInt("laps"), 7);
    EXPECT_TRUE(log.Entries().empty()) << Joined(log);
    // Still one copy after three more opens: the replacement is not itself taken for damage.
    EXPECT_EQ(MovedAside(dir_).size(), 1u);
}

// Spans a dozen pages, with a freed run of them in the middle.
void MakeRealStore(const fs::path& file) {
    SqliteStore store(file.string());
    store.SetInt("laps", 3);
    // Written before ghost, so that the pages it frees lie inside the file and not at its end.
    store.SetString("freed", std::string(30000, 'f'));
    store.SetString("ghost", std::string(10000, 'g'));
    store.DeleteKey("freed");
}

// Overwrites the first free page: reading every value still works, only an integrity check notices.
void DamageFreePage(const fs::path& file) {
    MakeRealStore(file);
    std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
    unsigned char header[100] = {};
    io.read(reinterpret_cast<char*>(header), sizeof header);
    // SQLite stores header numbers with the high byte first: the page size at offset 16 and the
    // first page of the free list at offset 32. Bytes 0x10 0x00 give 0x1000, or 4096.
    const unsigned pageSize = (header[16] << 8u) | header[17];
    const unsigned firstFree = (header[32] << 24u) | (header[33] << 16u) | (header[34] << 8u) | header[35];
    // Zero would mean an empty free list, and page 1 holds the header, which this damage must
    // leave alone.
    ASSERT_GT(firstFree, 1u);
    // Page numbers start at 1, so page 5 of 4096 bytes begins at 4 * 4096 = 16384.
    io.seekp(static_cast<std::streamoff>(firstFree - 1) * pageSize);
    const std::string junk(pageSize, '\xff');
    io.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

// Changes one key in the primary key's index: every check but the full one passes, and a save
// that looked the key up there would add a second row for it.
void DamageKeyIndex(const fs::path& file) {
    MakeRealStore(file);
    // SQLite makes this index itself for the text primary key. Its root page tells where the
    // index's copy of the key lies, apart from the one in the table.
    const auto root = RunSql(file, "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_kv_1'");
    ASSERT_EQ(root.size(), 1u);
    std::string bytes = ReadBytes(file);
    const std::size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8u) | static_cast<unsigned char>(bytes[17]);
    const std::size_t page = (std::stoul(root[0]) - 1) * pageSize;
    const std::size_t at = bytes.find("laps", page);
    // Also catches a failed search, since npos is larger than any offset.
    ASSERT_LT(at, page + pageSize);
    // Turns "laps" into "maps", which still sorts after "ghost". The index stays in order and only
    // disagrees with the table.
    bytes[at] = 'm';
    WriteBytes(file, bytes);
    // Confirms that the damage is of the intended kind: quick_check does not compare indexes with
    // their tables, while integrity_check does.
    ASSERT_EQ(RunSql(file, "PRAGMA quick_check"), std::vector<std::string>{"ok"});
    ASSERT_NE(RunSql(file, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
}

std::string FromHex(const std::string& hex) {
    std::string bytes;
    // Takes two digits at a time, so "0d" becomes the byte 13; a single digit left over at the end
    // is ignored.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Builds a complete store first, so that the one changed byte is the only reason it cannot be used
// as it is.
void SetHeaderByte(const fs::path& file, std::size_t at, char value) {
    MakeRealStore(file);
    std::string bytes = ReadBytes(file);
    bytes[at] = value;
    WriteBytes(file, bytes);
}

// The number after a maker is the laps value that must be carried over: 3 where the rows can still
// be read, left out where nothing can be recovered. Header byte 18 is SQLite's write version, and
// a value above 2 makes the file read-only to it. Byte 47 is the low byte of the schema format,
// for which SQLite knows 1 to 4.
INSTANTIATE_TEST_SUITE_P(
    Files, SqliteStoreUnreadable,
    ::testing::Values(
        UnreadableCase{"GarbageBytes", [](const fs::path& file) { WriteBytes(file, std::string(5000, 'Z')); }},
        UnreadableCase{"TruncatedStore",
                       [](const fs::path& file) {
                           MakeRealStore(file);
                           fs::resize_file(file, fs::file_size(file) / 2);
                       }},
        UnreadableCase{"DamagedFreePage", DamageFreePage, 3},
        UnreadableCase{"TruncatedToHeader",
                       [](const fs::path& file) {
                           // SQLite's header is 100 bytes long, so a cut at 50 leaves the start of
                           // a database without enough to read it.
                           MakeRealStore(file);
                           fs::resize_file(file, 50);
                       }},
        UnreadableCase{"ForeignDatabase",
                       [](const fs::path& file) {
                           // A sound database, but with somebody else's table. Unlike one without
                           // tables it must not be adopted, so it is moved aside untouched.
                           RunSql(file, "CREATE TABLE scores(name TEXT, points INTEGER);"
                                        "INSERT INTO scores VALUES('ann', 10)");
                       }},
        UnreadableCase{"ForeignKvColumns",
                       [](const fs::path& file) { RunSql(file, "CREATE TABLE kv(k, v, extra)"); }},
        UnreadableCase{"DamagedKeyIndex", DamageKeyIndex, 3},
        UnreadableCase{"HeaderOfANewerWriteFormat",
                       [](const fs::path& file) { SetHeaderByte(file, 18, 3); }, 3},  // "attempt to write a readonly database"
        // Found by the store fuzzer: a schema record SQLite calls "too big" to read.
        UnreadableCase{"SchemaRecordTooBigToRead",
                       [](const fs::path& file) {
                           WriteBytes(file, FromHex(
                               "53514c69746520666f726d6174203300100001010040202000000100ffff0003000000ff0076f8000000000000000003"
                               "002e63010d0ff800f80d0ff800f8f8f8f8eb067632f8f8f8f80076f8f8f8eb067632f8f8f8f800760000000000000003"
                               "002e63010d0ff800f8f8f8f8eb067632f8f8f8f80076f8f8f8eb067632f8f8f8f8"));
                       }},
        UnreadableCase{"HeaderOfAnUnknownSchemaFormat",
                       [](const fs::path& file) { SetHeaderByte(file, 47, 9); }},  // "unsupported file format"
        UnreadableCase{"ReadOnlyFile",
                       [](const fs::path& file) {
                           MakeRealStore(file);
                           // Renaming a file depends on the folder's permissions and not on its
                           // own, so a file that cannot be written can still be moved aside.
                           fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
                           fs::remove(file.string() + ".lock");  // the other user's own to make
                       },
                       3, true}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

// --- Values the store cannot hold as they are ------------------------------------------------------

TEST_F(SqliteStoreTest, AValueOfAnotherTypeOrPastTheIntRangeIsThatKeysProblemAlone) {
    const struct {
        const char* name;
        const char* stored;  // SQL
        std::optional<int> reads;  // none: the key is gone, the default serves
        const char* says;
    } cases[] = {
        {"a fraction", "5.5", std::nullopt, "held 5.5"},
        {"past the largest int", "99999999999", INT_MAX, "held 99999999999"},
        {"past the smallest int", "-99999999999", INT_MIN, "held -99999999999"},
        {"bytes", "x'00ff'", std::nullopt, "held bytes"},
        {"nothing", "NULL", std::nullopt, "held nothing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(path_);
        // The value column has no declared type, so SQLite keeps a fraction, bytes or NULL just as
        // they are given and does not convert them.
        RunSql(path_, std::string("CREATE TABLE kv(key TEXT PRIMARY KEY, value);"
                                  "INSERT INTO kv VALUES('laps', 3), ('car', 'red'), ('coins', ") +
                          c.stored + ")");
        // The first open repairs the value in the file and says so; the second proves that the
        // repair was saved, by giving the same answers without a log line.
        for (int open = 0; open < 2; ++open) {
            LogCapture log;
            const SqliteStore store(path_.string());
            // Numbers past the int range are held at its nearest end, so 99999999999 reads as
            // 2147483647. A value with no int meaning loses its key, and the default 7 is
            // returned.
            EXPECT_EQ(store.GetInt("coins", 7), c.reads.value_or(7));
            EXPECT_EQ(store.HasKey("coins"), c.reads.has_value());
            EXPECT_EQ(store.GetInt("laps"), 3) << "every other key is kept";
            EXPECT_EQ(store.GetString("car"), "red");
            if (open == 0) {
                ASSERT_EQ(log.Entries().size(), 1u) << Joined(log);
                EXPECT_TRUE(log.Contains("'coins' " + std::string(c.says))) << Joined(log);
            } else {
                EXPECT_TRUE(log.Entries().empty()) << "said once: the file holds the repair " << Joined(log);
            }
        }
        // One bad value is repaired in place; the file as a whole must not be treated as damaged.
        EXPECT_TRUE(MovedAside(dir_).empty());
        EXPECT_EQ(RunSql(path_, "SELECT typeof(value) FROM kv WHERE key = 'coins'"),
                  c.reads ? std::vector<std::string>{"integer"} : std::vector<std::string>{});
    }
}

// --- Two processes on one store -----------------------------------------------------------------------

TEST_F(SqliteStoreTest, ASecondProcessWaitsThenReadsButNeverWrites) {
    // Stays open during the whole life of the child, so that the second store meets a first one
    // that is still running.
    SqliteStore first(path_.string());
    first.SetInt("coins", 1000);
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(out[0]);
        LogCapture log;
        // The child opens a store of its own and leaves the inherited first one alone, as only a
        // separate open shows how a second program behaves.
        SqliteStore second(path_.string());
        const int seen = second.GetInt("coins");
        second.SetInt("coins", seen + 500);
        const bool told = log.Entries().size() == 1 && log.Contains("another Medley (process " + std::to_string(getppid()));
        // Failed assertions in a child would not reach the parent's test result, so the findings
        // are sent back as three ints and judged there.
        const int report[3] = {seen, second.HasUnsavedWrites() ? 1 : 0, told ? 1 : 0};
        // _exit runs no destructors, so the child does not close its inherited copy of the first
        // store.
        _exit(write(out[1], report, sizeof report) == sizeof report ? 0 : 1);
    }
    close(out[1]);
    int report[3] = {};
    ASSERT_EQ(read(out[0], report, sizeof report), static_cast<ssize_t>(sizeof report));
    close(out[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(report[0], 1000) << "the second process still shows the saved progress";
    EXPECT_EQ(report[1], 1) << "and knows its own is not being saved";
    EXPECT_EQ(report[2], 1) << "it says why, once, naming the first";

    first.SetInt("coins", 1500);
    EXPECT_FALSE(first.HasUnsavedWrites());
    EXPECT_EQ(SqliteStore(path_.string()).GetInt("coins"), 1500) << "the first one's progress is never overwritten";
}

// --- Locations that cannot be written -----------------------------------------------------------------

struct UnwritableCase {
    const char* name;
    // Each returns false when this user can write there anyway (root ignores permission bits).
    bool (*beforeOpen)(const fs::path& file);
    // Either step may be null: one case sets the trouble up before the store opens, another only
    // once it is in use.
    bool (*afterOpen)(const fs::path& file);
    // Called by the test and again by TearDown, also after a skip, so it must do no harm when
    // there is nothing to repair.
    void (*repair)(const fs::path& file);
};

void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }

class SqliteStoreUnwritable : public SqliteStoreTest, public ::testing::WithParamInterface<UnwritableCase> {
protected:
    void SetUp() override {
        SqliteStoreTest::SetUp();
        // The store gets a subfolder of its own, which can be locked or replaced while the
        // temporary folder around it stays usable.
        file_ = dir_ / "save" / "progress.db";
    }
    // Also after a failed assertion: a leftover file size limit would break every later test.
    void TearDown() override {
        // The repair comes first because removing the tree may itself need the permissions or the
        // file size limit restored.
        GetParam().repair(file_);
        SqliteStoreTest::TearDown();
    }

    fs::path file_;
};

TEST_P(SqliteStoreUnwritable, LogsOnceKeepsValuesAndCatchesUpLater) {
    const fs::path& file = file_;
    const UnwritableCase& c = GetParam();
    LogCapture log;
    if (c.beforeOpen && !c.beforeOpen(file)) GTEST_SKIP() << "this user can write there anyway";
    SqliteStore store(file.string());
    // When the trouble starts before the open, these two writes are already refused; otherwise
    // they reach the file. From here on both kinds must behave alike.
    store.SetInt("seed", 42);
    store.SetString("name", "ann");
    if (c.afterOpen && !c.afterOpen(file)) GTEST_SKIP() << "this user can write there anyway";

    // Deletes must stick too, though the file still holds what they removed.
    store.DeleteKey("name");
    store.SetInt("lap1", 1);
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"lap1", "seed"}));
    EXPECT_EQ(store.GetInt("seed"), 42);
    store.DeleteAll();
    for (int lap = 2; lap < 5; ++lap) store.SetInt("lap" + std::to_string(lap), lap);
    store.SetString("car", "blue");
    store.Save();

    // All the refused writes and deletes together give one line, in whichever phase the trouble
    // began.
    EXPECT_EQ(log.Entries().size(), 1u) << Joined(log);
    EXPECT_TRUE(store.HasUnsavedWrites());
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"car", "lap2", "lap3", "lap4"}));
    EXPECT_EQ(store.GetInt("lap4"), 4);
    EXPECT_EQ(store.GetString("car"), "blue");

    // Nothing written meanwhile is lost once the location works again.
    c.repair(file);
    // One successful write brings the file level with memory. seed, name and lap1 are missing from
    // the reopened keys, so the deletes were caught up as well as the values.
    store.SetInt("lap5", 5);
    EXPECT_FALSE(store.HasUnsavedWrites());
    EXPECT_EQ(SqliteStore(file.string()).Keys(), (std::vector<std::string>{"car", "lap2", "lap3", "lap4", "lap5"}));
    // Recovery is silent, so the count is still the one line from the failure.
    EXPECT_EQ(log.Entries().size(), 1u) << Joined(log);
}

// Asks the system instead of reading the permission bits, so it gives true for root even on a
// locked folder, which makes the case skip.
bool Writable(const fs::path& path) { return access(path.c_str(), W_OK) == 0; }

bool PutFileWhereFolderGoes(const fs::path& file) {
    std::error_code ec;
    // With a plain file under the folder's name no path below it can exist, for root either, so
    // this step can always report true.
    fs::remove_all(file.parent_path(), ec);
    WriteBytes(file.parent_path(), "a file where the folder should be");
    return true;
}

void RestoreFolder(const fs::path& file) {
    std::error_code ec;
    // Removes only a plain file. On the second call the store has made its folder again, and that
    // must be left standing.
    if (fs::is_regular_file(file.parent_path(), ec)) fs::remove(file.parent_path(), ec);
}

bool LockFolder(const fs::path& file) {
    fs::create_directories(file.parent_path());
    // Reading and entering stay allowed while creating files does not, so the store can look into
    // the folder but not put a database there.
    fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    return !Writable(file.parent_path());
}

void UnlockFolder(const fs::path& file) {
    std::error_code ec;
    fs::permissions(file.parent_path(), fs::perms::owner_all, ec);
}

// A file size limit of zero fails writes the way a full disk does, even for root.
std::optional<rlimit> savedFileSizeLimit;
// Kept outside the functions because the cases are plain function pointers, which cannot carry
// state from FillDisk to FreeDisk.
void (*savedFileSizeSignal)(int) = SIG_DFL;

bool FillDisk(const fs::path&) {
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
    savedFileSizeLimit = limit;
    // Exceeding the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write return an error, as a full disk would.
    savedFileSizeSignal = signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without special rights.
    limit.rlim_cur = 0;
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

void FreeDisk(const fs::path&) {
    // An empty optional means that nothing was changed or that it was already put back, so
    // repeated calls and calls without FillDisk do nothing.
    if (!savedFileSizeLimit) return;
    setrlimit(RLIMIT_FSIZE, &*savedFileSizeLimit);
    signal(SIGXFSZ, savedFileSizeSignal);
    savedFileSizeLimit.reset();
}

// Each row gives the step before the open, the step after it and the repair. The folder replaced
// by a file appears twice, since failing to open and losing an open file are separate situations.
INSTANTIATE_TEST_SUITE_P(
    Locations, SqliteStoreUnwritable,
    ::testing::Values(UnwritableCase{"FolderIsAFile", PutFileWhereFolderGoes, nullptr, RestoreFolder},
                      UnwritableCase{"FolderReplacedByAFileWhileOpen", nullptr, PutFileWhereFolderGoes, RestoreFolder},
                      UnwritableCase{"DiskFull", nullptr, FillDisk, FreeDisk},
                      UnwritableCase{"ReadOnlyFolder", LockFolder, nullptr, UnlockFolder}),
    [](const ::testing::TestParamInfo<UnwritableCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace medley
