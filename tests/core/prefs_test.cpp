/*
 * Checks that the store of ints and texts survives saving, reloading, crashes and damaged files.
 * Constructing a Prefs loads the file at once, so the usual path is to set values, save, build a
 * second Prefs on the same path and compare. Other tests spoil the file first, or kill a process
 * while it writes, then look at loadWarning() and at the ".corrupt-N" entry kept beside the store.
 * Apart from the test of the default path, each works in a temporary folder of its own.
 */
#include "engine/core/json_util.hpp"
#include "engine/core/prefs.hpp"

#include "tests/support/temp_dir.hpp"

#include <algorithm>
#include <csignal>
#include <ctime>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::Prefs;

// Parses the store file the way a person would read it.
engine::jsonutil::Json parseFile(const std::string& path) {
    // A file that does not parse is recorded as a failure, but the function still returns, so the
    // caller's own checks run on whatever j holds.
    engine::jsonutil::Json j;
    std::string err;
    EXPECT_TRUE(engine::jsonutil::parse(TempDir::read(path), j, err)) << path << ": " << err;
    return j;
}

TEST(Prefs, RoundTripsIntsAndTextsWithQuotesAndChinese) {
    TempDir dir;
    const std::string file = dir.file("sub/prefs.json"); // the folder is made on the first save
    const std::string tricky = "say \"hi\" \\ back\\slash\n第二行 关卡完成 ✓";
    {
        // The first store ends with this block, so the one built after it can get its values only
        // from the disk.
        Prefs p(file);
        EXPECT_TRUE(p.loadWarning().empty());
        EXPECT_EQ(p.getInt("LevelUnlocked"), 0); // absent int reads 0
        EXPECT_EQ(p.getString("isFirstPlay"), "");
        EXPECT_FALSE(p.hasKey("isFirstPlay"));
        p.setInt("LevelUnlocked", 14);
        // The lowest int is written as a difference because 2147483648 does not fit an int, and
        // the minus would be applied only after the literal was read.
        p.setInt("Negative", -2147483647 - 1);
        p.setString("isFirstPlay", "false");
        p.setString("Tricky", tricky);
        p.setString("Empty", "");
        p.save();
    }
    Prefs q(file);
    EXPECT_TRUE(q.loadWarning().empty()) << q.loadWarning();
    EXPECT_EQ(q.getInt("LevelUnlocked"), 14);
    EXPECT_EQ(q.getInt("Negative"), -2147483647 - 1);
    EXPECT_EQ(q.getString("Tricky"), tricky);
    // getString gives "" both for an absent key and for one stored empty; hasKey tells them apart.
    EXPECT_TRUE(q.hasKey("Empty")); // presence alone counts
    EXPECT_TRUE(q.hasKey("isFirstPlay"));
    EXPECT_EQ(q.getInt("isFirstPlay"), 0); // a text read as an int
    // The file is readable JSON with the texts as written.
    auto j = parseFile(file);
    EXPECT_EQ(j["texts"]["Tricky"], tricky);
    EXPECT_EQ(j["ints"]["LevelUnlocked"], 14);
}

TEST(Prefs, AKeyHoldsOneKindAndOnlyChangesMakeItDirty) {
    TempDir dir;
    Prefs p(dir.file("prefs.json"));
    EXPECT_FALSE(p.dirty());
    p.setInt("Truck", 2);
    EXPECT_TRUE(p.dirty());
    p.saveIfDirty();
    EXPECT_FALSE(p.dirty());
    EXPECT_TRUE(TempDir::exists(dir.file("prefs.json")));
    p.setInt("Truck", 2);
    EXPECT_FALSE(p.dirty()) << "writing the same value is no change";
    // Setting a text on a key that held an int removes the int: getInt falls back to 0 and ints()
    // no longer lists the key. The setInt further down does the same the other way round.
    p.setString("Truck", "two");
    EXPECT_EQ(p.getInt("Truck"), 0);
    EXPECT_EQ(p.ints().count("Truck"), 0u);
    EXPECT_EQ(p.getString("Truck"), "two");
    p.setInt("Truck", 1);
    EXPECT_EQ(p.texts().count("Truck"), 0u);
    p.save();
    Prefs q(dir.file("prefs.json"));
    EXPECT_EQ(q.getInt("Truck"), 1);
    EXPECT_FALSE(q.hasKey("Missing"));
}

TEST(Prefs, AStrayTempFileFromACrashLeavesTheOldStoreWhole) {
    TempDir dir;
    const std::string file = dir.file("prefs.json");
    {
        Prefs p(file);
        p.setInt("LevelUnlocked", 5);
        p.save();
    }
    // A crash after writing the temporary file but before the rename.
    TempDir::write(engine::jsonutil::tempFileFor(file), "{\"version\":1,\"ints\":{\"LevelUnlocked\":");
    // The half-written temporary file is not valid JSON, yet loading gives no warning: only the
    // real file is read, and it still holds 5.
    Prefs p(file);
    EXPECT_TRUE(p.loadWarning().empty()) << p.loadWarning();
    EXPECT_EQ(p.getInt("LevelUnlocked"), 5);
    p.setInt("LevelUnlocked", 6);
    p.save();
    // The next save goes through the same temporary name and renames it over the store, which also
    // clears away the stray one.
    EXPECT_FALSE(TempDir::exists(engine::jsonutil::tempFileFor(file)));
    EXPECT_EQ(Prefs(file).getInt("LevelUnlocked"), 6);
}

// A forked child saves without pause until it is killed at some arbitrary moment, and the parent
// then loads whatever is on the disk. Six rounds with growing delays spread the kill over
// different points of the write.
TEST(Prefs, KilledInATightWriteLoopTheFileStillParses) {
    TempDir dir;
    const std::string file = dir.file("prefs.json");
    {
        Prefs p(file);
        p.setString("isFirstPlay", "false");
        p.save();
    }
    int mostSeen = 0;
    for (int round = 0; round < 6; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Prefs p(file);
            for (int i = 1;; ++i) {
                p.setInt("Counter", i);
                // The padding's length follows from the counter, so the two can be matched after
                // loading: 5000 gives 5000 - 4096 = 904 characters. Both are set before a single
                // save, so a file that mixes two saves would not fit.
                p.setString("Padding", std::string(static_cast<size_t>(i % 4096), 'x'));
                p.save();
            }
        }
        // The delay grows from 20 ms in the first round to 20 + 5 * 15 = 95 ms in the last.
        struct timespec ts {
            0, (20 + round * 15) * 1000000L
        };
        ::nanosleep(&ts, nullptr);
        ::kill(child, SIGKILL);
        // The child is reaped before the file is opened, so nothing writes to it any more. Ending
        // by signal also proves that it was still in its loop and had not stopped by itself.
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        Prefs p(file);
        ASSERT_TRUE(p.loadWarning().empty()) << "round " << round << ": " << p.loadWarning();
        EXPECT_EQ(p.getString("isFirstPlay"), "false");
        int n = p.getInt("Counter");
        // This also holds if the first child dies before its first save: the counter then reads 0
        // and the padding is empty.
        EXPECT_EQ(p.getString("Padding").size(), static_cast<size_t>(n % 4096))
            << "entries of one save belong together";
        mostSeen = std::max(mostSeen, n);
    }
    // Without this the test could pass with children that never finished a save.
    EXPECT_GT(mostSeen, 0) << "the children were killed while saving, not before";
}

// A store that cannot be used is kept beside it, named in a warning, and the game starts empty.
TEST(Prefs, ABadFileIsKeptAsideAndTheStoreStartsEmpty) {
    // Each row is unusable for another reason, from bytes that are no JSON to sound JSON of the
    // wrong shape. 4294967296 is 2^32, which would turn into 0 if it were cut to 32 bits, so it
    // has to be refused instead.
    struct Case {
        const char* name;
        const char* content;
    } cases[] = {
        {"garbage", "\x01\x02 not json at all \xff"},
        {"truncated", "{\"version\": 1, \"ints\": {\"LevelUnlocked\": 4"},
        {"empty file", ""},
        {"array at the top", "[1, 2, 3]"},
        {"int given as text", "{\"version\": 1, \"ints\": {\"LevelUnlocked\": \"4\"}}"},
        {"int with a fraction", "{\"version\": 1, \"ints\": {\"LevelUnlocked\": 4.5}}"},
        {"int out of range", "{\"version\": 1, \"ints\": {\"LevelUnlocked\": 4294967296}}"},
        {"text given as number", "{\"version\": 1, \"texts\": {\"isFirstPlay\": false}}"},
        {"ints not an object", "{\"version\": 1, \"ints\": [1]}"},
        {"unknown version", "{\"version\": 7, \"ints\": {}}"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string file = dir.file("prefs.json");
        TempDir::write(file, c.content);
        Prefs p(file);
        // The folder is new for each row, so the first free number is 1.
        const std::string kept = file + ".corrupt-1";
        EXPECT_NE(p.loadWarning().find(file), std::string::npos) << c.name << ": " << p.loadWarning();
        EXPECT_NE(p.loadWarning().find(kept), std::string::npos) << c.name << ": " << p.loadWarning();
        // One bad entry discards the whole file; no entries are picked out of it.
        EXPECT_TRUE(p.ints().empty() && p.texts().empty()) << c.name;
        EXPECT_EQ(TempDir::read(kept), c.content) << c.name << ": the bad file is kept byte for byte";
        // The game goes on and its next save makes a good file.
        p.setInt("LevelNumber", 2);
        p.save();
        Prefs again(file);
        EXPECT_TRUE(again.loadWarning().empty()) << c.name;
        EXPECT_EQ(again.getInt("LevelNumber"), 2) << c.name;
    }
}

TEST(Prefs, ASecondBadFileDoesNotReplaceTheFirstKeptOne) {
    TempDir dir;
    const std::string file = dir.file("prefs.json");
    TempDir::write(file, "first");
    { Prefs a(file); } // one run of the game, then another
    // The first Prefs moved the bad file away when it loaded, so the name is free for a second
    // one.
    TempDir::write(file, "second");
    Prefs b(file);
    EXPECT_EQ(TempDir::read(file + ".corrupt-1"), "first");
    EXPECT_EQ(TempDir::read(file + ".corrupt-2"), "second");
    EXPECT_NE(b.loadWarning().find(".corrupt-2"), std::string::npos);
}

TEST(Prefs, AFolderInPlaceOfTheFileIsMovedAside) {
    TempDir dir;
    const std::string file = dir.file("prefs.json");
    // The folder gets a file inside it, so it cannot simply be removed as empty; it has to be
    // renamed with its contents.
    ASSERT_EQ(::mkdir(file.c_str(), 0755), 0);
    TempDir::write(file + "/inside", "keep me");
    Prefs p(file);
    EXPECT_NE(p.loadWarning().find("folder"), std::string::npos) << p.loadWarning();
    EXPECT_EQ(TempDir::read(file + ".corrupt-1/inside"), "keep me");
    p.setInt("A", 1);
    p.save();
    EXPECT_EQ(Prefs(file).getInt("A"), 1);
}

TEST(Prefs, AnUnreadableFileIsMovedAside) {
    // Run as an ordinary user, since the super-user reads any file.
    TempDir dir;
    const std::string file = dir.file("prefs.json");
    TempDir::write(file, "{\"version\": 1, \"ints\": {\"LevelUnlocked\": 3}}");
    ASSERT_EQ(::chmod(file.c_str(), 0), 0);
    // Renaming and creating files needs write permission on the folder, not on the file. The child
    // may run as another user, so the folder is opened to all.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    // Giving up super-user rights cannot be undone, so it happens in a child and the test program
    // keeps its own.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // Checks made with gtest would be lost with the child, so each step reports through its own
    // exit code. _exit also skips destructors, so the child's copy of the TempDir does not run its
    // own while the parent still uses the folder.
    if (child == 0) {
        // The group is changed first, because after setuid the process no longer has the right to
        // do it.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
        Prefs p(file);
        if (p.loadWarning().find("cannot be read") == std::string::npos) ::_exit(11);
        if (!p.ints().empty()) ::_exit(12);
        if (!TempDir::exists(file + ".corrupt-1") || !Prefs::decode(TempDir::read(file)).clean()) ::_exit(13);
        p.setInt("LevelNumber", 1);
        p.save();
        if (Prefs(file).getInt("LevelNumber") != 1) ::_exit(14);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see the exit codes in the child above";
    ::chmod((file + ".corrupt-1").c_str(), 0600);
    // The mode had to be given back first, as the file moved aside kept its mode of 0.
    EXPECT_EQ(TempDir::read(file + ".corrupt-1"), "{\"version\": 1, \"ints\": {\"LevelUnlocked\": 3}}");
}

TEST(Prefs, DefaultFileFollowsTheXdgDataFolder) {
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // The values are copied before the environment is changed, since setenv may invalidate what
    // getenv returned.
    std::string savedData = oldData ? oldData : "", savedHome = oldHome ? oldHome : "";
    ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(Prefs::defaultFile(), "/xdg/data/vellaria/prefs.json");
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // A relative XDG_DATA_HOME counts as not set, so the path falls back to .local/share under
    // HOME, just as when the variable is absent.
    EXPECT_EQ(Prefs::defaultFile(), "/home/player/.local/share/vellaria/prefs.json");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Prefs::defaultFile(), "/home/player/.local/share/vellaria/prefs.json");
    // No else is needed: the variable has just been unset, which is right if it was not there
    // before.
    if (oldData) ::setenv("XDG_DATA_HOME", savedData.c_str(), 1);
    if (oldHome)
        ::setenv("HOME", savedHome.c_str(), 1);
    else
        ::unsetenv("HOME");
}

TEST(Prefs, AFailedSaveKeepsTheChangesForTheNextTry) {
    TempDir dir;
    const std::string blocker = dir.file("blocker");
    // A plain file in the folder's place makes the save fail for any user, even the super-user,
    // which permission bits would not.
    TempDir::write(blocker, "a file where the folder should be");
    Prefs p(blocker + "/prefs.json");
    p.setInt("LevelUnlocked", 3);
    p.save();
    EXPECT_TRUE(p.dirty()) << "nothing was written, so the change is still pending";
    ASSERT_EQ(::unlink(blocker.c_str()), 0);
    // The change is still marked as pending, so this writes it without another setInt, and makes
    // the folder now that the name is free.
    p.saveIfDirty();
    EXPECT_FALSE(p.dirty());
    EXPECT_EQ(Prefs(blocker + "/prefs.json").getInt("LevelUnlocked"), 3);
}

} // namespace
