/*
 * Runs the real program as a child process and judges it from outside, by its exit code and by the
 * text it prints. The tests build a small assets folder where they need one, pass its path on the
 * command line and search the captured output for expected pieces. The codes they expect are 0 for
 * success, 1 for a project that fails its check and 2 for a command line that cannot be used.
 */
#include "tests/data/temp_dir.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct RunResult {
    // Stays -1 when the pipe could not be made and no child was started; 127 means the program
    // could not be executed.
    int code = -1;
    std::string out; // stdout and stderr together
};

RunResult vellaria(const std::vector<std::string>& args) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    pid_t child = ::fork();
    if (child == 0) {
        ::dup2(fds[1], 1);
        ::dup2(fds[1], 2);
        ::close(fds[0]);
        ::close(fds[1]);
        std::vector<char*> argv{const_cast<char*>(VELLARIA_BINARY)};
        // The pointers refer to the strings in `args`, which stay alive in the child until execv
        // replaces it.
        for (auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(VELLARIA_BINARY, argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    RunResult r;
    char buf[4096];
    // Reading ends when every write end of the pipe is closed, which is why the parent closes its
    // own copy first. It also has to come before waitpid: a child with more output than the pipe
    // holds would block, and both would wait forever.
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        r.out.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal gets the shell's convention, 128 plus the signal number, so an
    // abort (6) shows as 134 and cannot pass for an expected code.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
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
    // The child "Lid" counts as an object beside "Box", which makes 2; the MeshRenderer is the one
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
    // The message joins the scene's file path with the place inside its JSON, counted from 0:
    // first object, first behaviour, its class.
    EXPECT_NE(r.out.find(dir.file("scenes/Other.json") +
                         ": /objects/0/behaviours/0/class: unknown behaviour class"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("2 scenes, 1 with errors"), std::string::npos) << r.out;
}

TEST(Cli, CheckFailsWithoutAProject) {
    TempDir dir;
    RunResult r = vellaria({"check", "--assets", dir.path()});
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find(dir.file("project.json")), std::string::npos) << r.out;
}

TEST(Cli, BadCommandLinesExitWithTwo) {
    struct Case {
        std::vector<std::string> args;
        // A piece of the expected output, not the whole of it; the usage text must be there as
        // well.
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
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("usage:"), std::string::npos) << r.out;
    }
    // Asking for help is not an error, so it exits with 0 where the cases above give 2.
    RunResult help = vellaria({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("vellaria check [--assets DIR]"), std::string::npos) << help.out;
}

TEST(Cli, HeadlessRunsTheStartSceneForTheGivenFrames) {
    TempDir dir;
    makeAssets(dir, R"({"version": 1, "objects": []})");
    // No scene is named here: the program starts with "Start", the first in project.json. The
    // preferences path keeps the store inside the test's folder.
    RunResult r =
        vellaria({"--headless", "--frames", "30", "--assets", dir.path(), "--prefs", dir.file("prefs.json")});
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("30 frames, scene Start"), std::string::npos) << r.out;
}

} // namespace
