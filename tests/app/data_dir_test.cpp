/*
 * Checks where the program looks for its data folder and which place wins. Temporary folders, some
 * with a project.json, are laid out first; a `DataSearch` then names the program, its build
 * folder, the source assets and the $XDG_DATA_DIRS text, so no environment variable has to be
 * changed. `findDataDir` is tested on real folders, while `dataCandidates` is compared as a plain
 * list of paths that need not exist.
 */
#include "app/data_dir.hpp"

#include "tests/support/temp_dir.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// A data folder (one holding project.json) at `dir`.
void makeData(const std::string& dir) {
    fs::create_directories(dir);
    TempDir::write(dir + "/project.json", R"({"version": 1, "scenes": ["Main"]})");
}

TEST(DataDir, FirstPlaceHoldingAProjectWins) {
    TempDir t;
    const std::string prefix = t.file("prefix"), build = t.file("build"), src = t.file("src/assets"),
                      xdgA = t.file("xdgA"), xdgB = t.file("xdgB");
    fs::create_directories(prefix + "/bin");
    fs::create_directories(build + "/app");
    makeData(src);
    makeData(xdgB + "/vellaria");
    fs::create_directories(xdgA + "/vellaria"); // a folder without a project does not count

    struct Case {
        const char* what;
        std::string program;
        std::string xdg;
        bool dataBesideProgram;
        std::string expected;
    } cases[] = {
        {"installed: beside the program, before the system's folders", prefix + "/bin/vellaria", xdgB, true,
         prefix + "/share/vellaria"},
        {"installed elsewhere without data beside it: $XDG_DATA_DIRS in order", t.file("other/bin/vellaria"),
         xdgA + ":" + xdgB, false, xdgB + "/vellaria"},
        {"relative and empty entries of $XDG_DATA_DIRS are ignored", t.file("other/bin/vellaria"),
         "::relative:" + xdgB, false, xdgB + "/vellaria"},
        {"the build tree's program keeps its source assets over an installed copy", build + "/app/vellaria",
         xdgB, false, src},
        {"a program out of its build tree falls back to the source assets", t.file("other/bin/vellaria"),
         xdgA, false, src},
    };
    for (const Case& c : cases) {
        // The prefix is shared by the cases, so the installed copy is taken away again and made
        // only where the case asks for it.
        fs::remove_all(prefix + "/share");
        if (c.dataBesideProgram) makeData(prefix + "/share/vellaria");
        // Filled by position: program, build folder, source assets, $XDG_DATA_DIRS.
        DataSearch s{c.program, build, src, c.xdg};
        EXPECT_EQ(findDataDir(s), c.expected) << c.what;
    }
}

TEST(DataDir, WithoutAnyDataItIsTheWorkingFoldersAssets) {
    TempDir t;
    DataSearch s{t.file("bin/vellaria"), "", "", t.file("nothing")};
    EXPECT_EQ(findDataDir(s), "assets");
    // A build tree that is not the program's does not put the source assets first.
    makeData(t.file("src"));
    // The program sits in bin/, outside this build folder. Both src and nothing/vellaria now hold
    // a project, and the $XDG_DATA_DIRS one must win.
    s.buildDir = t.file("build");
    s.sourceAssets = t.file("src");
    makeData(t.file("nothing/vellaria"));
    EXPECT_EQ(findDataDir(s), t.file("nothing/vellaria"));
}

TEST(DataDir, UnsetDataDirsMeansTheStandardOnes) {
    // The first entry comes from the program's path: /opt/game/bin/vellaria gives
    // /opt/game/share/vellaria. The empty source assets add no entry to the list.
    const std::vector<std::string> c = dataCandidates({"/opt/game/bin/vellaria", "", "", ""});
    const std::vector<std::string> expected = {"/opt/game/share/vellaria", "/usr/local/share/vellaria",
                                               "/usr/share/vellaria", "assets"};
    EXPECT_EQ(c, expected);
}

} // namespace
