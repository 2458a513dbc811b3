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

// The build must define this macro as a string. Scenario paths are built from it once and used
// twice, as the program's argument and as the start of each expected line, because the report
// quotes a file's path exactly as it was passed.
const std::string kFixtures = VELLARIA_FIXTURES_DIR;

using testsupport::RunResult;

// Runs the fixture program on the files; stdout only (the game's own log goes to stderr).
RunResult runFixture(const std::vector<std::string>& files, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args{"--headless", "--assets", kFixtures + "/assets"};
    // Extra options go in ahead of --scenario, which comes last so that the file names can follow
    // it to the end of the command line.
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back("--scenario");
    args.insert(args.end(), files.begin(), files.end());
    testsupport::RunOptions opts;
    // The tests compare the whole output with one exact string, so a single log line mixed into it
    // would fail them.
    opts.withStderr = false;
    return testsupport::runProgram(VELLARIA_FIXTURE_BINARY, args, opts);
}

// Owns one new directory for a test and deletes it with everything inside when the test ends.
// Paths returned by write() are good only while this object lives.
class TempDir {
public:
    TempDir() {
        std::string t = (std::filesystem::temp_directory_path() / "vellaria-report-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, hence the writable buffer. If it fails, m_path
        // stays empty, which is how a test can tell, so check path() before calling write().
        if (::mkdtemp(t.data())) m_path = t;
    }
    ~TempDir() {
        // With the error_code overload, a removal that fails is ignored instead of throwing out of
        // the destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    std::string write(const std::string& name, const std::string& text) const {
        std::string p = m_path + "/" + name;
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the fixture program starts. Writing to a name already used replaces the old text.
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

TEST(ScenarioReport, EachAddedFormSaysWhatItGot) {
    const std::string f = kFixtures + "/forms.fail.scn";
    RunResult r = runFixture({f});
    EXPECT_EQ(r.code, 1);
    const std::string want[] = {
        ":4: expected not active /Course.Stops[0] on, got on",
        ":5: expected count /Course.Stops 4, got 3 entries",
        ":6: expected active /Course.Stops[*] on, got [1] /Stops/S1 off (of 3 entries)",
        ":7: expected visible /Course.Stops[*] off, got [0] /Stops/S0 on (of 3 entries)",
        ":8: expected same-position /Stops/S0 /Stops/S1, got position 10 0 0 against 0 0 10",
        ":9: expected angle /Pointer /Stops/S1 0, got 90 degrees",
        ":10: expected angle /Pointer /Pointer 0, got /Pointer stands where /Pointer stands (no direction)",
        ":11: expected colour /Painter.Paints[1] 255 0 0 255, got 0 0 255 255",
        ":12: expected material /Painter /Painter.Chosen, got Red (/Painter.Chosen is Blue)",
        ":14: expected offset /Stops/S0 $corner 0 0 0, got offset 10 0 -10",
        ":17: expected same-rotation /World/Tractor /World/Door, got 90 degrees apart",
        ":18: expected animator /World/Door off, got on",
        ":19: expected reset /World/Door \"Open\", got 0 times",
        ":20: expected text /Canvas/Status \"Count: \\*\", got \"Count: 0\"",
        ":21: expected journal \"*ShowAD*\", got 0 times",
        ":25: expected log \"report success *\", got 0 times (last: \"report failure Social\")",
        ":26: $corner is a point (let corner = position ...): it serves as OTHER in same-position, angle and "
        "offset only (the rest of the file is skipped)",
    };
    std::string expected;
    for (const std::string& line : want)
        expected += f + line + "\n";
    EXPECT_EQ(r.out, expected + "0 passed, 16 failed\n");
}

// Exit code 1 does not need a failed check. Here the tally is 1 passed, 0 failed, yet a command
// that cannot run is enough to fail the run.
TEST(ScenarioReport, CommandThatCannotRunStopsTheFile) {
    const std::string f = kFixtures + "/stopped.fail.scn";
    RunResult r = runFixture({f});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, f + ":4: /World/Nowhere: no object at /World/Nowhere (the rest of the file is skipped)\n"
                         "1 passed, 0 failed\n");
}

TEST(ScenarioReport, EachCommandThatCannotRunSaysWhy) {
    // One command with the message and closing line it must produce. A line that starts with
    // expect and cannot run counts as one failed check; other commands leave the tally at 0
    // passed, 0 failed.
    struct Case {
        const char* line;
        const char* message;
        const char* tally;
        // Rows that leave this out get null, and their case starts with boot.
        const char* scene = nullptr; // loaded instead of booting
    };
    // Numbers in the messages follow two conventions. Columns count from 1: in the unterminated
    // text row the opening quote is the 28th character. Indexes count from 0: with 8 matches the
    // last is :7, so :8 is refused, and Items[2] is past the end of a list of 2. The wait-until
    // row shows the default frame, 0.5 s being 30 frames of 1/60 s.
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
        // Lists set by the scenario: every entry must fit the list, which stays as it was otherwise.
        {"set-list /Course.Stops /Stops/S0 /Pointer",
         "/Pointer: /Pointer has no behaviour, not of class FixtureStop", "0 passed, 0 failed",
         "FixtureForms"},
        {"set-list /Course.Stops #FixtureStop:0 #FixturePointer",
         "#FixturePointer: a behaviour of class FixturePointer, not of class FixtureStop",
         "0 passed, 0 failed", "FixtureForms"},
        {"set-list /Course.Stops[0] /Stops/S0", "set-list /Course.Stops[0]: name the whole list, without [K]",
         "0 passed, 0 failed", "FixtureForms"},
        {"set-list /Painter.Paints /Stops/S0",
         "set-list: /Painter.Paints: FixturePainter.Paints is a material list field; set-list sets lists of "
         "objects, animators and behaviours",
         "0 passed, 0 failed", "FixtureForms"},
        {"set-list /World/Recorder.Items /World/Nowhere", "/World/Nowhere: no object at /World/Nowhere",
         "0 passed, 0 failed"},
        {"expect count /World/Recorder.Partner 1",
         "/World/Recorder.Partner: FixtureRecorder.Partner is an object field, not a list",
         "0 passed, 1 failed"},
        {"expect count /World/Recorder 1", "/World/Recorder: expected SEL.Field, a designer-set field",
         "0 passed, 1 failed"},
        {"expect active /World/Recorder.Partner[*] on",
         "/World/Recorder.Partner[*]: FixtureRecorder.Partner is not a list", "0 passed, 1 failed"},
        {"switch /World/Recorder.Items[*] on",
         "/World/Recorder.Items[*]: FixtureRecorder.Items[*] names every entry; here one object is needed",
         "0 passed, 0 failed"},
        {"expect material /World/Door #FixtureDoor.Anim",
         "#FixtureDoor.Anim: FixtureDoor.Anim is an animator field, not a material", "0 passed, 1 failed"},
        {"expect same-rotation /World/Door $nowhere", "$nowhere: no object was bound to $nowhere by let",
         "0 passed, 1 failed"},
        {"social answer sign-in maybe", "social answer: expected success, failure or none, got 'maybe'",
         "0 passed, 0 failed"},
        {"social answer share success", "social answer: expected sign-in or report, got 'share'",
         "0 passed, 0 failed"},
        {"let spot = position", "usage: let NAME = SEL | let NAME = position SEL", "0 passed, 0 failed"},
        {"expect reset /World/Door \"Open\" count", "usage: expect reset SEL \"TRIGGER\" [count N]",
         "0 passed, 1 failed"},
        {"expect not", "usage: expect not CHECK", "0 passed, 1 failed"},
    };
    TempDir dir;
    // This has to be an ASSERT, which leaves the test: with an empty path, write() would aim at
    // /case.scn in the root directory.
    ASSERT_FALSE(dir.path().empty());
    for (const Case& c : cases) {
        const std::string start = c.scene ? std::string("load ") + c.scene : std::string("boot");
        const std::string f = dir.write("case.scn", start + "\n" + c.line + "\nexpect scene Nowhere\n");
        RunResult r = runFixture({f});
        // The command is printed with a failure because all rows share these two checks.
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

    // Order matters: the writer runs first and passes its own check, so the reader's "absent"
    // shows that the value did not carry over. One closing line adds up both files.
    RunResult fresh = runFixture({writer, reader});
    EXPECT_EQ(fresh.code, 1);
    EXPECT_EQ(fresh.out, reader + ":2: expected pref Best 7, got absent\n1 passed, 1 failed\n");

    const std::string store = dir.path() + "/store.json";
    // Same files, same order, but now both use the store named by --prefs, so the reader finds the
    // 7 and the exit code is 0.
    RunResult shared = runFixture({writer, reader}, {"--prefs", store});
    EXPECT_EQ(shared.code, 0);
    EXPECT_EQ(shared.out, "2 passed, 0 failed\n");
    // The store did not exist before this run, so finding it shows the program wrote it. It lies
    // in the temporary directory and goes away with it.
    EXPECT_TRUE(std::filesystem::exists(store));
}

TEST(ScenarioReport, FrameTimeOptionSetsTheFixedFrame) {
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    // The first repeating call is due 0.5 s after the first frame: the 11th frame at 1/20 s, the
    // 31st at 1/60 s.
    const std::string f = dir.write("ticks.scn", "boot\nstep 10\nexpect log \"tick 1\"\n");
    // Ten steps of 0.05 s make exactly 0.5 s, just enough for the call to come due; nine would
    // reach only 0.45 s.
    EXPECT_EQ(runFixture({f}, {"--frame-time", "0.05"}).out, "1 passed, 0 failed\n");
    // Without the option the same ten steps cover 10/60 s, about 0.17 s, so the check must fail.
    // This run shows that the pass above came from the option.
    EXPECT_EQ(runFixture({f}).out,
              f + ":3: expected log \"tick 1\", got 0 times (last: \"first update crop\")\n"
                  "0 passed, 1 failed\n");
}

} // namespace
