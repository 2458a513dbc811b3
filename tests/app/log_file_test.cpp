/*
 * Checks the log file's life on disk: its folder is made on opening, the previous run's file is
 * kept as ".1", a full file is moved aside in the same way, and a path that cannot be opened gives
 * a fault text while writes are dropped. The files are read back after the `LogFile` has gone out
 * of scope. The default path is tested by changing the environment and restoring it afterwards.
 */
#include "app/log_file.hpp"

#include "tests/support/temp_dir.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(LogFile, EachRunKeepsTheLastRunsFileAsTheOneOldFile) {
    TempDir t;
    const std::string path = t.file("state/vellaria/vellaria.log"); // the folder is made
    for (const char* run : {"first run", "second run", "third run"}) {
        // The object ends with the loop pass, so three passes act as three runs: the third is left
        // in the log, the second in ".1", and the first is gone.
        LogFile log(path);
        ASSERT_TRUE(log.open()) << log.fault();
        log.write(run);
    }
    const std::string now = TempDir::read(path), old = TempDir::read(path + ".1");
    EXPECT_TRUE(contains(now, "third run")) << now;
    EXPECT_FALSE(contains(now, "second run")) << now;
    EXPECT_TRUE(contains(old, "second run")) << old;
    EXPECT_FALSE(contains(old, "first run")) << old;
    EXPECT_FALSE(fs::exists(path + ".2"));
    // Lines are stamped: "YYYY-MM-DD HH:MM:SS text".
    ASSERT_GE(now.size(), 20u);
    EXPECT_EQ(now[4], '-');
    EXPECT_EQ(now[13], ':');
    // The stamp takes 19 characters and a space follows, so the text starts at index 20.
    EXPECT_EQ(now.substr(20), "third run\n");
}

TEST(LogFile, AFileReachingItsCapIsMovedAsideAndBegunAnew) {
    TempDir t;
    const std::string path = t.file("vellaria.log");
    const size_t cap = 1000;
    {
        LogFile log(path, cap);
        // No open() comes before the first write. A line is at most 69 bytes with its stamp and
        // line end, so no more than 14 fit under the cap and 100 lines force several moves.
        for (int i = 0; i < 100; ++i)
            log.write("line " + std::to_string(i) + " " + std::string(40, 'x'));
        EXPECT_TRUE(log.open());
    }
    const std::string now = TempDir::read(path), old = TempDir::read(path + ".1");
    EXPECT_LE(now.size(), cap);
    EXPECT_LE(old.size(), cap);
    EXPECT_GT(old.size(), cap / 2); // filled before it was moved
    EXPECT_TRUE(contains(now, "line 99 ")) << now;
    // The old file ends just before the new one begins.
    const size_t first = now.find("line ") + 5;
    const int firstNow = std::stoi(now.substr(first));
    EXPECT_TRUE(contains(old, "line " + std::to_string(firstNow - 1) + " ")) << old;
}

TEST(LogFile, AFolderThatCannotBeMadeIsReportedAndWritesAreDropped) {
    TempDir t;
    // A plain file in the folder's place makes the creation fail whatever rights the user has.
    TempDir::write(t.file("blocker"), "a file where the folder should be");
    LogFile log(t.file("blocker/vellaria/vellaria.log"));
    EXPECT_FALSE(log.open());
    EXPECT_TRUE(contains(log.fault(), "log: cannot make " + t.file("blocker/vellaria"))) << log.fault();
    log.write("goes nowhere");
    EXPECT_FALSE(LogFile("").open());
}

TEST(LogFile, DefaultPathFollowsXdgStateHome) {
    const char* oldState = std::getenv("XDG_STATE_HOME");
    const char* oldHome = std::getenv("HOME");
    // setenv may invalidate what getenv returned, so the values are copied now. Later the pointers
    // only tell an unset variable from an empty one.
    const std::string keepState = oldState ? oldState : "", keepHome = oldHome ? oldHome : "";
    ::setenv("XDG_STATE_HOME", "/s", 1);
    ::setenv("HOME", "/h", 1);
    EXPECT_EQ(LogFile::defaultPath(), "/s/vellaria/vellaria.log");
    ::setenv("XDG_STATE_HOME", "relative", 1); // not absolute: ignored
    EXPECT_EQ(LogFile::defaultPath(), "/h/.local/state/vellaria/vellaria.log");
    ::unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(LogFile::defaultPath(), "/h/.local/state/vellaria/vellaria.log");
    oldState ? ::setenv("XDG_STATE_HOME", keepState.c_str(), 1) : ::unsetenv("XDG_STATE_HOME");
    oldHome ? ::setenv("HOME", keepHome.c_str(), 1) : ::unsetenv("HOME");
}

} // namespace
