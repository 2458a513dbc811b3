// The one way the game reads a file it did not write: regular files of a bounded size, never a pipe
// or a device, JSON nested at most 64 deep, every fault with its line, column and JSON pointer.
#include "engine/core/json_util.hpp"
#include "engine/core/temp_folder.hpp"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::TempFolder;
using engine::jsonutil::Json;

// Binary mode keeps the bytes as given, and the temporary stream closes the file before the
// function returns.
void write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Wraps the number 1 in depth pairs: depth 2 with square brackets gives [[1]]. The opening part
// may be longer than one character, as with an object key.
std::string nested(size_t depth, const char* open, const char* close) {
    std::string s;
    for (size_t i = 0; i < depth; ++i)
        s += open;
    s += "1";
    for (size_t i = 0; i < depth; ++i)
        s += close;
    return s;
}

// Parses text that must be refused and returns the message. Only the first 80 characters are shown
// on failure, since some inputs are 100,000 levels deep.
std::string parseError(const std::string& text) {
    Json j;
    std::string err;
    EXPECT_FALSE(engine::jsonutil::parse(text, j, err)) << text.substr(0, 80);
    return err;
}

TEST(JsonText, EveryFaultNamesItsPlaceAndNothingThrowsOrRecurses) {
    struct Case {
        const char* name;
        std::string text;
        std::string start; // the message begins so
        const char* fault; // and holds this
    } cases[] = {
        {"number beyond double range", R"({"version":1,"ints":{"LevelNumber":1e400}})",
         "line 1, column 40: /ints/LevelNumber: ", "number overflow"},
        {"negative number beyond range", "{\"a\": [1, 2,\n -1e999]}",
         "line 2, column 7: /a/2: ", "number overflow"},
        {"100,000 arrays deep", nested(100000, "[", "]"), "/0/0/0/", "nested deeper than 64 levels"},
        {"100,000 objects deep", nested(100000, "{\"children\":", "}"), "/children/children/",
         "nested deeper than 64 levels"},
        {"cut off", "{\"ints\": {\"A\": 4", "line 1, column 17: /ints: ", "unexpected end of input"},
        {"ill-formed UTF-8", "{\"texts\": {\"A\": \"\xff\"}}", "line 1, column 18: /texts/A: ", "UTF-8"},
        {"garbage after the value", "{} x", "line 1, column 4: ", "expected end of input"},
        {"empty", "", "line 1, column 1: ", "unexpected end of input"},
        {"a long token that does not parse",
         "{\"version\": 1,\n\"objects\"" + std::string(5000, '\n') + ": [\n {\n s",
         "line 5004, column 2: /objects/0: ", "expected string literal"},
        {"a control character in a text", std::string("[\"a\0b\"]", 7),
         "line 1, column 4: /0: ", "control character"},
    };
    for (const Case& c : cases) {
        std::string err = parseError(c.text);
        EXPECT_EQ(err.rfind(c.start, 0), 0u) << c.name << ": " << err;
        EXPECT_NE(err.find(c.fault), std::string::npos) << c.name << ": " << err;
        // Written out in full, the pointer of the deep cases would run to many thousands of
        // characters.
        EXPECT_LT(err.size(), 400u) << c.name << ": a deep pointer is shortened";
    }
}

TEST(JsonText, SixtyFourLevelsParseAndTheSixtyFifthIsRefused) {
    Json j;
    std::string err;
    EXPECT_TRUE(engine::jsonutil::parse(nested(64, "[", "]"), j, err)) << err;
    // 64 opening and 64 closing brackets plus the digit make 129 characters, so no level was lost.
    EXPECT_EQ(j.dump().size(), 64u * 2 + 1);
    EXPECT_EQ(parseError(nested(65, "[", "]")),
              "/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/"
              "0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/"
              "0: nested deeper than 64 levels");
    // A good document comes back whole, keys as written and the last of a repeated key.
    ASSERT_TRUE(engine::jsonutil::parse(R"({"a~b/c": [1, 2.5, "x", null, true], "k": 1, "k": 2})", j, err))
        << err;
    EXPECT_EQ(j, Json::parse(R"({"a~b/c": [1, 2.5, "x", null, true], "k": 2})"));
    // In a JSON pointer a tilde in a key is written ~0 and a slash ~1, so the key a~b/c becomes
    // a~0b~1c. The final 1 is the index of the element that should have followed the comma.
    EXPECT_EQ(parseError(R"({"a~b/c": [1, }]})"), "line 1, column 15: /a~0b~1c/1: syntax error while parsing "
                                                  "value - unexpected '}'; expected '[', '{', or a literal");
}

TEST(FileReading, OnlyRegularFilesOfABoundedSizeAreRead) {
    TempFolder dir("vellaria-test");
    ASSERT_TRUE(dir.ok()) << dir.error();
    write(dir.file("good.json"), "{\"a\": 1}");
    write(dir.file("big.json"), std::string(2000, ' '));
    // Opening a pipe that has no writer normally blocks the reader, so the kind of file must be
    // found out without waiting on it.
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(dir.file("folder").c_str(), 0700), 0);
    // The device is reached through a link that is followed, so it is the kind of the link's
    // target that must be refused.
    ASSERT_EQ(::symlink("/dev/zero", dir.file("zero").c_str()), 0);
    ASSERT_EQ(::symlink(dir.file("good.json").c_str(), dir.file("link.json").c_str()), 0);

    // good.json is read directly and through a link, and the link is refused only when following
    // is off. The limit itself is allowed: 2000 bytes pass a limit of 2000 and fail one of 1000.
    struct Case {
        const char* name;
        size_t limit;
        bool follow;
        const char* fault; // "" = read
    } cases[] = {
        {"good.json", 1000, true, ""},
        {"link.json", 1000, true, ""},
        {"link.json", 1000, false, "is a symbolic link"},
        {"big.json", 1000, true, "is larger than 1000 bytes (2000 bytes)"},
        {"big.json", 2000, true, ""},
        {"pipe", 1000, true, "is a named pipe, not a file"},
        {"folder", 1000, true, "is a folder, not a file"},
        {"zero", 1000, true, "is a device, not a file"},
        {"missing.json", 1000, true, "No such file or directory"},
    };
    for (const Case& c : cases) {
        std::string text, err;
        engine::jsonutil::ReadLimits limits;
        limits.maxBytes = c.limit;
        limits.followLink = c.follow;
        const auto t0 = std::chrono::steady_clock::now();
        bool ok = engine::jsonutil::readFile(dir.file(c.name), text, err, limits);
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5))
            << c.name << " must not block";
        // An empty fault text means that the read must succeed, so the result is compared with
        // whether the first character is the closing zero.
        EXPECT_EQ(ok, *c.fault == 0) << c.name << ": " << err;
        if (*c.fault) {
            EXPECT_NE(err.find(c.fault), std::string::npos) << c.name << ": " << err;
        }
        if (ok) {
            EXPECT_FALSE(text.empty()) << c.name;
        }
    }
    int e = 0;
    std::string text, err;
    // The last argument receives the system's error number, so a caller need not search the
    // message text to see that the file is missing.
    EXPECT_FALSE(engine::jsonutil::readFile(dir.file("missing.json"), text, err, {}, &e));
    EXPECT_EQ(e, ENOENT) << "a missing file is told apart from a bad one";
}

TEST(TempFolders, AreFreshRemovedAtTheEndAndSweptWhenTheirRunIsGone) {
    const std::string base = TempFolder::systemTemp();
    std::string path;
    {
        // Two folders of the same kind in one process must get different paths, and making the
        // second must not sweep away the first.
        TempFolder a("vellaria-sweep-test"), b("vellaria-sweep-test");
        ASSERT_TRUE(a.ok() && b.ok()) << a.error() << b.error();
        EXPECT_NE(a.path(), b.path());
        path = a.path();
        write(a.file("store.json"), "x");
        ASSERT_EQ(::mkdir(a.file("sub").c_str(), 0), 0); // even an unreadable folder goes
        // The link points to the system's temporary folder itself, so a removal that followed it
        // would delete far more than this test made.
        ASSERT_EQ(::symlink(base.c_str(), a.file("outside").c_str()), 0);
        EXPECT_EQ(TempFolder::sweep(base, "vellaria-sweep-test"), 0) << "live runs are left alone";
    }
    // lstat looks at the entry itself and does not follow links, so a nonzero result means that
    // nothing is left at that path.
    struct stat st {};
    EXPECT_NE(::lstat(path.c_str(), &st), 0) << "removed at the end";
    EXPECT_EQ(::lstat(base.c_str(), &st), 0) << "a link inside is removed, not followed";

    // A run killed while its folder lived: the next one made of the kind removes it.
    int fds[2];
    // The child sends the path of its folder through this pipe, as the parent has no other way to
    // learn it.
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TempFolder mine("vellaria-sweep-test");
        write(mine.file("left.txt"), "behind");
        std::string p = mine.path() + "\n";
        if (::write(fds[1], p.data(), p.size()) < 0) ::_exit(1);
        ::_exit(0); // no destructors: as if killed
    }
    char buf[512] = {};
    // One byte less than the buffer is read, so the zeroed last byte still ends the text.
    ssize_t n = ::read(fds[0], buf, sizeof buf - 1);
    ::close(fds[0]);
    ::close(fds[1]);
    ::waitpid(child, nullptr, 0);
    // At least one character of path and the line break must have arrived; the next line cuts off
    // that break.
    ASSERT_GT(n, 1);
    const std::string left(buf, static_cast<size_t>(n) - 1);
    // The child has been waited for by now, so its run is truly over. The folder must still be
    // there, or the sweep below would prove nothing.
    ASSERT_EQ(::lstat(left.c_str(), &st), 0) << "left behind by the dead run";
    {
        // Making a folder of the same kind is enough to sweep; no explicit call is needed. The
        // check stands inside the scope, so the removal cannot be due to the destructor.
        TempFolder next("vellaria-sweep-test");
        EXPECT_NE(::lstat(left.c_str(), &st), 0) << left << " should have been swept";
    }
}

} // namespace
