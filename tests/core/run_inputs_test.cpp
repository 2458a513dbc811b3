// What the program is handed to run: scenario files that are not files, numbers out of range, and
// the autoplay's temporary folder.
#include "engine/core/temp_folder.hpp"
#include "engine/scenario/script.hpp"

#include "tests/support/run_program.hpp"

#include <climits>
#include <cstdint>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <sys/stat.h>

namespace {

using engine::TempFolder;
using testsupport::runProgram;

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Lists the names in a folder that start with the prefix: rfind with position 0 can match only at
// the very beginning. The order is the one the folder gives, and a folder that cannot be opened
// yields an empty list.
std::vector<std::string> entries(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> out;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d))
            if (std::string(e->d_name).rfind(prefix, 0) == 0) out.push_back(e->d_name);
        ::closedir(d);
    }
    return out;
}

TEST(ScenarioNumbers, OutOfRangeIsAParseErrorNeverAWrappedValue) {
    using engine::scenario::ScriptError;
    // Each call is wrapped in a function so that it throws inside the loop's try and not while the
    // table is built. The last row asks for 1 second in frames of 1e-30 seconds, so 1e30 frames,
    // far more than fit.
    struct Case {
        const char* what;
        std::function<void()> run;
        const char* fault;
    } cases[] = {
        {"a count past long", [] { engine::scenario::parseInt("99999999999999999999999", "step"); },
         "out of range"},
        {"a number past float",
         [] { engine::scenario::parseNumber("999999999999999999999999999999999999999999", "x"); },
         "out of range"},
        {"a wait past the frame count",
         [] { engine::scenario::waitFrames(99999999999999999999999.0, 1.0 / 60); },
         "more than 2147483647 frames"},
        {"a wait at a tiny frame time", [] { engine::scenario::waitFrames(1, 1e-30); },
         "more than 2147483647 frames"},
    };
    for (const Case& c : cases) {
        try {
            c.run();
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const ScriptError& e) {
            // Only a ScriptError counts as a proper refusal; an exception of another type leaves
            // the test and fails it.
            EXPECT_TRUE(has(e.what(), c.fault)) << c.what << ": " << e.what();
        }
    }
    // 35791394 * 60 = 2147483640, which is 7 under the limit of 2147483647. One more second would
    // add 60 frames and pass it.
    EXPECT_EQ(engine::scenario::waitFrames(35791394, 1.0 / 60), 2147483640L) << "the largest waits still run";
    // The lowest 64-bit value has no positive counterpart, so reading the digits as a positive
    // number and negating it afterwards would overflow.
    EXPECT_EQ(engine::scenario::parseInt("-9223372036854775808", "n"),
              std::numeric_limits<std::int64_t>::min());
}

// Runs the built program as a separate process and gives it this test's own temporary folder as
// TMPDIR, so the folders it makes can be listed and leftovers seen.
class ProgramInputs : public ::testing::Test {
protected:
    // Creating the folder can fail without an exception, so it is checked here; a failed ASSERT in
    // SetUp keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(m_dir.ok()) << m_dir.error(); }
    testsupport::RunResult vellaria(const std::vector<std::string>& args) {
        testsupport::RunOptions o;
        o.env = {{"TMPDIR", m_dir.path()}}; // the program's temporary folders land here
        return runProgram(VELLARIA_BINARY, args, o);
    }
    TempFolder m_dir{"vellaria-test"};
};

TEST_F(ProgramInputs, AScenarioMustBeARegularFileAndItsNumbersInRange) {
    ::mkdir(m_dir.file("folder.scn").c_str(), 0755);
    ::mkfifo(m_dir.file("pipe.scn").c_str(), 0600);
    // The comment comes first so that the bad wait stands on the second line, which the message
    // has to name as ":2".
    std::ofstream(m_dir.file("wait.scn")) << "# waits for ever\nwait 99999999999999999999999\n";
    std::ofstream(m_dir.file("step.scn")) << "step 99999999999999999999999\n";
    // The pipe is the risky row: opening one for reading blocks until someone writes to it, so a
    // program that simply opened its scenario would hang here.
    struct Case {
        const char* file;
        std::string said;
    } cases[] = {
        {"folder.scn", m_dir.file("folder.scn") + ": cannot open the scenario file: is a folder, not a file"},
        {"pipe.scn", m_dir.file("pipe.scn") + ": cannot open the scenario file: is a named pipe, not a file"},
        {"wait.scn", m_dir.file("wait.scn") + ":2: a wait of "},
        {"step.scn", m_dir.file("step.scn") + ":1: step: '99999999999999999999999' is out of range"},
    };
    for (const Case& c : cases) {
        auto r = vellaria({"--headless", "--scenario", m_dir.file(c.file)});
        EXPECT_EQ(r.code, 1) << c.file << ": " << r.out;
        // The message is looked for anywhere in the output, so other lines around it do not
        // matter.
        EXPECT_TRUE(has(r.out, c.said)) << c.file << ": " << r.out;
        EXPECT_FALSE(has(r.out, "0 passed, 0 failed\n") && r.code == 0) << c.file;
    }
}

TEST_F(ProgramInputs, TheAutoplayWorksInAFreshFolderAndLeavesNothingBehind) {
    // A copy of the game's assets whose level-1 walkthrough ends at once.
    const std::string assets = m_dir.file("assets");
    // The whole asset tree is copied so that the walkthrough can be replaced without touching the
    // real one.
    std::filesystem::copy(VELLARIA_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    // The stream is a temporary that closes at the end of the statement, so the text is on the
    // disk before the program starts.
    std::ofstream(assets + "/walkthroughs/level1.scn") << "boot\n";
    // What a killed run left (its lock no longer held), and a folder planted under the old fixed
    // name, linked to a file that must not be written.
    const std::string dead = m_dir.file("vellaria-autoplay-dead123");
    ::mkdir(dead.c_str(), 0700);
    std::ofstream(dead + "/.owner") << "";
    std::ofstream(dead + "/prefs.json") << "{}";
    std::ofstream(m_dir.file("victim")) << "precious";
    ::symlink(m_dir.file("victim").c_str(), m_dir.file("vellaria-autoplay-1").c_str());

    auto r = vellaria({"--headless", "--autoplay", "--level", "1", "--assets", assets});
    EXPECT_EQ(r.code, 1) << r.out; // the walkthrough never reaches the completion panel
    EXPECT_TRUE(has(r.out, "NOT completed")) << r.out;
    // Taken after the program has ended, so any folder it made and did not remove would be in the
    // list.
    const auto left = entries(m_dir.path(), "vellaria-autoplay-");
    // The planted link must still be there: it has the prefix but is no abandoned run folder, so
    // clearing by name alone would wrongly take it too.
    EXPECT_EQ(left, std::vector<std::string>{"vellaria-autoplay-1"})
        << "the run's own folder and the dead run's are gone";
    std::ifstream victim(m_dir.file("victim"));
    std::string text;
    std::getline(victim, text);
    // Writing through the planted link would have changed this text.
    EXPECT_EQ(text, "precious");
}

} // namespace
