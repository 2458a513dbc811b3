// The runner's report, read from the fixture program's output: failed checks, commands that
// cannot run, the closing line and the exit code; and the store each file gets.
#include "tests/support/run_program.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string kFixtures = VELLARIA_FIXTURES_DIR;

using testsupport::RunResult;

// Runs the fixture program on the files; stdout only (the game's own log goes to stderr).
RunResult runFixture(const std::vector<std::string>& files, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args{"--headless", "--assets", kFixtures + "/assets"};
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back("--scenario");
    args.insert(args.end(), files.begin(), files.end());
    testsupport::RunOptions opts;
    opts.withStderr = false;
    return testsupport::runProgram(VELLARIA_FIXTURE_BINARY, args, opts);
}

class TempDir {
public:
    TempDir() {
        std::string t = (std::filesystem::temp_directory_path() / "vellaria-report-XXXXXX").string();
        if (::mkdtemp(t.data())) m_path = t;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    std::string write(const std::string& name, const std::string& text) const {
        std::string p = m_path + "/" + name;
        std::ofstream(p) << text;
        return p;
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

TEST(ScenarioReport, FailedChecksNameFileLineExpectedAndGot) {
    const std::string f = kFixtures + "/report.fail.scn";
    RunResult r = runFixture({f});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out,
              f + ":4: expected active /World/Recorder off, got on\n" + f +
                  ":5: expected text /Canvas/Status \"Count: 9\", got \"Count: 0\"\n" + f +
                  ":6: expected pref Best 3, got absent\n" + f +
                  ":7: expected log \"never written\" count 2, got 0 times (last: \"first update crop\")\n" +
                  f +
                  ":8: expected value /Canvas/Volume 0.5 0.01, got 1\n"
                  "1 passed, 5 failed\n");
}

TEST(ScenarioReport, CommandThatCannotRunStopsTheFile) {
    const std::string f = kFixtures + "/stopped.fail.scn";
    RunResult r = runFixture({f});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, f + ":4: /World/Nowhere: no object at /World/Nowhere (the rest of the file is skipped)\n"
                         "1 passed, 0 failed\n");
}

TEST(ScenarioReport, EachCommandThatCannotRunSaysWhy) {
    struct Case {
        const char* line;
        const char* message;
        const char* tally;
    };
    const Case cases[] = {
        {"press /Canvas/Hidden/AddTen",
         "press /Canvas/Hidden/AddTen: the button /Canvas/Hidden/AddTen is not visible (/Canvas/Hidden is "
         "switched off)",
         "0 passed, 0 failed"},
        // The only button bound to Add(10) is hidden: it is selected, and the press refuses it.
        {"press >FixtureRecorder.Add(10)",
         "press >FixtureRecorder.Add(10): the button /Canvas/Hidden/AddTen is not visible (/Canvas/Hidden is "
         "switched off)",
         "0 passed, 0 failed"},
        {"press >FixtureRecorder.Add(99)",
         ">FixtureRecorder.Add(99): no button is bound to FixtureRecorder.Add(99)", "0 passed, 0 failed"},
        {"press /World/Recorder", "/World/Recorder has no Button", "0 passed, 0 failed"},
        {"expect text /Canvas/Status \"open", "unterminated text starting at column 28",
         "0 passed, 1 failed"},
        {"jump 3", "unknown command 'jump'", "0 passed, 0 failed"},
        {"expect colour /Canvas/Panel 1 2 3", "usage: expect colour SEL|material:NAME R G B A",
         "0 passed, 1 failed"},
        {"leave /World/Gate tag=Ghost", "leave: no probe tagged Ghost is inside /World/Gate",
         "0 passed, 0 failed"},
        {"call /World/Recorder.Add", "call: FixtureRecorder.Add takes an int argument", "0 passed, 0 failed"},
        {"call /World/Recorder.Ping 2", "call: FixtureRecorder.Ping takes no argument", "0 passed, 0 failed"},
        {"call /World/Recorder.Fly", "/World/Recorder: no behaviour on /World/Recorder has a handler 'Fly'",
         "0 passed, 0 failed"},
        {"expect visible #FixtureRecorder on",
         "#FixtureRecorder: 8 behaviours of class FixtureRecorder match, expected exactly one (use :N)",
         "0 passed, 1 failed"},
        {"expect visible #Nope on", "#Nope: unknown class Nope", "0 passed, 1 failed"},
        {"expect visible #FixtureRecorder:8 on",
         "#FixtureRecorder:8: only 8 behaviours of class FixtureRecorder match", "0 passed, 1 failed"},
        {"switch /World/Recorder.Items[2] on",
         "/World/Recorder.Items[2]: FixtureRecorder.Items[2]: the list has 2 entries", "0 passed, 0 failed"},
        {"switch #FixtureSequencer.Missing on",
         "#FixtureSequencer.Missing: FixtureSequencer.Missing is not set", "0 passed, 0 failed"},
        {"set-field /World/Recorder.Status 3",
         "set-field FixtureRecorder.Status is a text label field; set-field sets numbers, bools and texts",
         "0 passed, 0 failed"},
        {"set-field /World/Recorder.count 2.5",
         "set-field FixtureRecorder.count: '2.5' is not a whole number", "0 passed, 0 failed"},
        {"expect fired /World/Crate \"Open\"", "/World/Crate has no Animator", "0 passed, 1 failed"},
        {"wait-until active /World/Hidden on timeout 0.5",
         "wait-until: active /World/Hidden on did not hold within 0.5 s (30 frames); last got off",
         "0 passed, 0 failed"},
        {"expect active $nobody on", "$nobody: no object was bound to $nobody by let", "0 passed, 1 failed"},
        // A path that never led anywhere is a mistake, not a destroyed object.
        {"expect gone /World/Typo", "/World/Typo: no object was ever at /World/Typo in this run",
         "0 passed, 1 failed"},
    };
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    for (const Case& c : cases) {
        const std::string f =
            dir.write("case.scn", std::string("boot\n") + c.line + "\nexpect scene Nowhere\n");
        RunResult r = runFixture({f});
        EXPECT_EQ(r.code, 1) << c.line;
        EXPECT_EQ(r.out, f + ":2: " + c.message + " (the rest of the file is skipped)\n" + c.tally + "\n")
            << c.line;
    }
}

TEST(ScenarioReport, AProbeTheGameDestroyedIsInsideNothing) {
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string f =
        dir.write("cut.scn", "load FixtureForms\nenter /Blade tag=Wheat\nstep\nleave /Blade tag=Wheat\n");
    RunResult r = runFixture({f});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out,
              f + ":4: leave: no probe tagged Wheat is inside /Blade (the rest of the file is skipped)\n"
                  "0 passed, 0 failed\n");
}

TEST(ScenarioReport, TalliesEveryFileAndEachGetsAFreshStoreUnlessOneIsGiven) {
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string writer = dir.write("writer.scn", "boot\nset-pref Best 7\nstep\nexpect pref Best 7\n");
    const std::string reader = dir.write("reader.scn", "boot\nexpect pref Best 7\n");

    RunResult fresh = runFixture({writer, reader});
    EXPECT_EQ(fresh.code, 1);
    EXPECT_EQ(fresh.out, reader + ":2: expected pref Best 7, got absent\n1 passed, 1 failed\n");

    const std::string store = dir.path() + "/store.json";
    RunResult shared = runFixture({writer, reader}, {"--prefs", store});
    EXPECT_EQ(shared.code, 0);
    EXPECT_EQ(shared.out, "2 passed, 0 failed\n");
    EXPECT_TRUE(std::filesystem::exists(store));
}

TEST(ScenarioReport, FrameTimeOptionSetsTheFixedFrame) {
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    // The first repeating call is due 0.5 s after the first frame: the 11th frame at 1/20 s, the
    // 31st at 1/60 s.
    const std::string f = dir.write("ticks.scn", "boot\nstep 10\nexpect log \"tick 1\"\n");
    EXPECT_EQ(runFixture({f}, {"--frame-time", "0.05"}).out, "1 passed, 0 failed\n");
    EXPECT_EQ(runFixture({f}).out,
              f + ":3: expected log \"tick 1\", got 0 times (last: \"first update crop\")\n"
                  "0 passed, 1 failed\n");
}

} // namespace
