/*
 * Feeds short command lines to ArgReader and checks the values it stores and the exact fault text.
 * Each test passes readAll a callback that handles one option; readAll loops until next() returns
 * false, then returns the fault, empty when all went well. Values come back through variables the
 * callback captures.
 */
#include "app/args.hpp"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Reads `args` (after a program name) with `read` called on each option; returns the fault.
template <class F> std::string readAll(std::vector<std::string> args, F read) {
    // Must come before the pointers are taken: inserting moves the strings, and with them the
    // characters data() points at.
    args.insert(args.begin(), "vellaria");
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    // The pointers stay valid while the reader is used, as args is this function's own copy and is
    // no longer changed.
    ArgReader r(int(argv.size()), argv.data());
    while (r.next())
        read(r);
    return r.fault();
}

TEST(ArgReader, NumbersWithinTheirRange) {
    struct Case {
        std::vector<std::string> args;
        const char* fault; // "" for none
        double value;
    } cases[] = {
        {{"--t", "0"}, "", 0},
        {{"--t", "10"}, "", 10},
        {{"--t", "2.5"}, "", 2.5},
        {{"--t", "-0.1"}, "--t: '-0.1' is not from 0 to 10", 0},
        {{"--t", "10.001"}, "--t: '10.001' is not from 0 to 10", 0},
        {{"--t", "nan"}, "--t: 'nan' is not from 0 to 10", 0},
        {{"--t", "inf"}, "--t: 'inf' is not from 0 to 10", 0},
        {{"--t", "3s"}, "--t: '3s' is not from 0 to 10", 0},
        {{"--t", ""}, "--t: '' is not from 0 to 10", 0},
        {{"--t"}, "--t needs seconds", 0},
        {{"--t", "--u"}, "--t needs seconds", 0},
    };
    for (const Case& c : cases) {
        // Matches no expected value, so a number accepted but never stored would show.
        double v = -1;
        const std::string fault =
            readAll(c.args, [&](ArgReader& r) { r.number(v, "seconds", 0, 10, "from 0 to 10"); });
        EXPECT_EQ(fault, c.fault) << c.args.size();
        // Only accepted input has its value checked; for a fault the table's 0 is a filler.
        if (!*c.fault) {
            EXPECT_EQ(v, c.value);
        }
    }
    double v = -1;
    EXPECT_EQ(
        readAll({"--t", "0"}, [&](ArgReader& r) { r.number(v, "s", ArgReader::kAboveZero, 1, "above 0"); }),
        "--t: '0' is not above 0");
    // A tiny positive number passes, so kAboveZero shuts out 0 without setting a practical
    // minimum.
    EXPECT_EQ(readAll({"--t", "1e-300"},
                      [&](ArgReader& r) { r.number(v, "s", ArgReader::kAboveZero, 1, "above 0"); }),
              "");
}

TEST(ArgReader, WholeNumbersAndLevels) {
    std::int64_t n = 0;
    auto whole = [&](ArgReader& r) { r.whole(n, "a count", 0, 100, "a count"); };
    EXPECT_EQ(readAll({"--n", "100"}, whole), "");
    EXPECT_EQ(n, 100);
    EXPECT_EQ(readAll({"--n", "101"}, whole), "--n: '101' is not a count");
    EXPECT_EQ(readAll({"--n", "1.5"}, whole), "--n: '1.5' is not a count");
    // Beyond a signed 64-bit integer, which ends near 9.2e18; it must be refused, not wrapped or
    // cut to 100.
    EXPECT_EQ(readAll({"--n", "99999999999999999999"}, whole), "--n: '99999999999999999999' is not a count");

    int level = 0;
    auto lvl = [&](ArgReader& r) { r.level(level, "a level", "a level from 1 to 15"); };
    EXPECT_EQ(readAll({"--level", "1"}, lvl), "");
    EXPECT_EQ(level, 1);
    EXPECT_EQ(readAll({"--level", "15"}, lvl), "");
    EXPECT_EQ(level, 15);
    EXPECT_EQ(readAll({"--level", "0"}, lvl), "--level: '0' is not a level from 1 to 15");
    EXPECT_EQ(readAll({"--level", "16"}, lvl), "--level: '16' is not a level from 1 to 15");
}

TEST(ArgReader, ValuesStopAtTheNextOptionAndTheFirstFaultStands) {
    std::vector<std::string> files;
    std::vector<std::string> seen;
    // values() takes "a" and "-b" and stops at "--x", whose fault ends the loop before "--y" can
    // report its own.
    const std::string fault = readAll({"--files", "a", "-b", "--x", "--y", "--z"}, [&](ArgReader& r) {
        seen.push_back(r.arg());
        if (r.is("--files")) files = r.values();
        if (r.is("--x")) r.fail("first");
        if (r.is("--y")) r.fail("second");
    });
    EXPECT_EQ(files, (std::vector<std::string>{"a", "-b"})); // one dash is a value
    EXPECT_EQ(fault, "first");
    EXPECT_EQ(seen, (std::vector<std::string>{"--files", "--x"})); // nothing read after a fault
}

} // namespace
