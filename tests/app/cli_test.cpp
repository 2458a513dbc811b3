/*
 * Runs the built program, mostly on small projects written into temporary folders, and checks its
 * exit code and printed text. makeAssets writes a project whose scene Start is fixed, while the
 * caller supplies scene Other, so that one text decides whether check passes. Exit codes tell the
 * outcomes apart: 0 for success, 1 for a faulty or missing project, 2 for a bad command line.
 */
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using testsupport::RunResult;

RunResult vellaria(const std::vector<std::string>& args) {
    return testsupport::runProgram(VELLARIA_BINARY, args);
}

// An assets folder with two scenes, the second one as given.
void makeAssets(const TempDir& dir, const std::string& second) {
    ::mkdir(dir.file("scenes").c_str(), 0755);
    TempDir::write(dir.file("project.json"), R"({"version": 1, "scenes": ["Start", "Other"]})");
    TempDir::write(dir.file("scenes/Start.json"),
                   R"({"version": 1, "materials": {"Red": {"colour": [255, 0, 0]}},
        "objects": [{"name": "Box", "components": [{"type": "MeshRenderer", "material": "Red"}],
                     "children": [{"name": "Lid"}]}]})");
    TempDir::write(dir.file("scenes/Other.json"), second);
}

TEST(Cli, CheckSummarisesAGoodProject) {
    TempDir dir;
    makeAssets(dir, R"({"version": 1, "objects": [{"name": "A"}, {"name": "B"}, {"name": "C"}]})");
    RunResult r = vellaria({"check", "--assets", dir.path()});
    EXPECT_EQ(r.code, 0) << r.out;
    // The count takes in children: Box and its Lid make 2, with the MeshRenderer as the one
    // component.
    EXPECT_NE(r.out.find("Start            2 objects, 1 components"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Other            3 objects"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("2 scenes, 0 with errors"), std::string::npos) << r.out;
}

TEST(Cli, CheckFailsOnABadSceneAndNamesIt) {
    TempDir dir;
    makeAssets(dir,
               R"({"version": 1, "objects": [{"name": "A", "behaviours": [{"class": "NoSuchThing"}]}]})");
    RunResult r = vellaria({"check", "--assets", dir.path()});
    EXPECT_EQ(r.code, 1) << r.out;
    // The fault names the file, then the path inside its JSON, here the class of the first
    // behaviour of the first object.
    EXPECT_NE(r.out.find(dir.file("scenes/Other.json") +
                         ": /objects/0/behaviours/0/class: unknown behaviour class"),
              std::string::npos)
        << r.out;
    // Both scenes are counted, so a bad one does not keep check from its summary.
    EXPECT_NE(r.out.find("2 scenes, 1 with errors"), std::string::npos) << r.out;
}

TEST(Cli, CheckFailsWithoutAProject) {
    TempDir dir;
    // The folder is empty, and the message must name the file that was looked for.
    RunResult r = vellaria({"check", "--assets", dir.path()});
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find(dir.file("project.json")), std::string::npos) << r.out;
}

TEST(Cli, BadCommandLinesExitWithTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--headless", "--bogus"}, "unknown option '--bogus'"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--headless", "--frames"}, "--frames needs a count"},
        {{"--headless", "--frames", "ten"}, "'ten' is not a count"},
        {{"--headless", "--scenario"}, "--scenario needs at least one file"},
        {{"--headless", "--scenario", "a.scn", "--frame-time", "0"}, "--frame-time"},
        {{"check", "--frames", "3"}, "unknown option for check: '--frames'"},
        {{"check", "--assets"}, "--assets needs a folder"},
    };
    for (const Case& c : cases) {
        RunResult r = vellaria(c.args);
        EXPECT_EQ(r.code, 2) << c.args[0] << " ...: " << r.out;
        // For a frame time of 0 only the option's name is looked for, not the wording.
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("usage:"), std::string::npos) << r.out;
    }
    // Usage that was asked for is a success: code 0, not 2.
    RunResult help = vellaria({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("vellaria check [--assets DIR]"), std::string::npos) << help.out;
}

TEST(Cli, HeadlessRunsTheStartSceneForTheGivenFrames) {
    TempDir dir;
    makeAssets(dir, R"({"version": 1, "objects": []})");
    // A store inside the temporary folder keeps the run away from the player's own preferences.
    RunResult r =
        vellaria({"--headless", "--frames", "30", "--assets", dir.path(), "--prefs", dir.file("prefs.json")});
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("30 frames, scene Start"), std::string::npos) << r.out;
}

} // namespace
