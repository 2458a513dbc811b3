// Progress export and import through the program, as a player runs them.
#include "engine/core/prefs.hpp"

#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::RunResult;

RunResult vellaria(const std::vector<std::string>& args) {
    return testsupport::runProgram(VELLARIA_BINARY, args);
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Three numbers and two texts make the 5 entries that the messages report. The Chinese characters
// check that text beyond ASCII survives the trip.
const char* kMyProgress = R"({"version": 1, "ints": {"LevelUnlocked": 11, "Simul": 1, "SoundOn": 0},
                             "texts": {"isFirstPlay": "false", "Player": "Anna 收割"}})";
// Coins is missing from the other progress, which is how the tests tell replacing a store from
// merging into it.
const char* kOtherProgress = R"({"version": 1, "ints": {"LevelUnlocked": 2, "Coins": 7}, "texts": {}})";

TEST(Progress, ExportThenImportCarriesTheProgressAndKeepsTheOldAsABackup) {
    TempDir t;
    // The "carried" folder is not made below, so the export has to make it.
    const std::string mine = t.file("mine/prefs.json"), other = t.file("other/prefs.json"),
                      file = t.file("carried/progress.json");
    fs::create_directories(t.file("mine"));
    fs::create_directories(t.file("other"));
    TempDir::write(mine, kMyProgress);
    TempDir::write(other, kOtherProgress);

    RunResult out = vellaria({"--export-progress", file, "--prefs", mine});
    ASSERT_EQ(out.code, 0) << out.out;
    EXPECT_TRUE(contains(out.out, "exported 5 entries of " + mine + " to " + file)) << out.out;

    // --prefs comes first here and last in the export: both orders must work.
    RunResult in = vellaria({"--prefs", other, "--import-progress", file});
    ASSERT_EQ(in.code, 0) << in.out;
    EXPECT_TRUE(contains(in.out, "imported 5 entries from " + file + " into " + other)) << in.out;
    EXPECT_TRUE(contains(in.out, "kept as " + other + ".before-import")) << in.out;

    // Comparing decoded entries instead of bytes leaves the store free to lay out its file
    // differently.
    const engine::Prefs::Contents now = engine::Prefs::decode(TempDir::read(other));
    const engine::Prefs::Contents from = engine::Prefs::decode(TempDir::read(mine));
    ASSERT_TRUE(now.clean());
    EXPECT_EQ(now.ints, from.ints) << "the import replaces every entry (Coins is gone)";
    EXPECT_EQ(now.texts, from.texts);
    const engine::Prefs::Contents kept = engine::Prefs::decode(TempDir::read(other + ".before-import"));
    // The backup holds the level from before the import, 2 and not 11.
    EXPECT_EQ(kept.ints, (std::map<std::string, int>{{"Coins", 7}, {"LevelUnlocked", 2}}));
    // The store exported from is as it was.
    EXPECT_EQ(TempDir::read(mine), kMyProgress);
}

TEST(Progress, AFileWithAnyFaultImportsNothing) {
    TempDir t;
    const std::string store = t.file("prefs.json");
    struct Case {
        const char* what;
        std::string text; // "" with `folder`: a folder in its place
        bool folder;
        std::vector<std::string> said;
    } cases[] = {
        {"not JSON", "{\"version\": 1, \"ints\": {", false, {"does not parse (line 1"}},
        {"one bad value among good ones",
         R"({"version": 1, "ints": {"LevelUnlocked": 15, "SoundOn": "yes"}, "texts": {"a": 1}})",
         false,
         {"/ints/SoundOn: expected a whole number", "/texts/a: expected a text"}},
        {"a number too large for the store",
         R"({"version": 1, "ints": {"LevelUnlocked": 4294967296}})",
         false,
         {"/ints/LevelUnlocked: expected a whole number"}},
        {"another version", R"({"version": 2, "ints": {}})", false, {"unknown version"}},
        {"an array", "[1, 2]", false, {"is not a store file"}},
        {"a folder", "", true, {"cannot read"}},
        {"no file at all", "", false, {"cannot read", "No such file"}},
    };
    for (const Case& c : cases) {
        // Puts the store back to a known text, so a change made in one case cannot hide in the
        // next.
        TempDir::write(store, kOtherProgress);
        // The case's index names its file. The folder made as import-5 therefore cannot stand in
        // for the missing import-6.
        const std::string file = t.file(std::string("import-") + std::to_string(&c - cases));
        // With neither a folder nor a text nothing is made, which is the case of the missing file.
        if (c.folder)
            fs::create_directories(file);
        else if (!c.text.empty())
            TempDir::write(file, c.text);
        RunResult r = vellaria({"--import-progress", file, "--prefs", store});
        EXPECT_EQ(r.code, 1) << c.what << ": " << r.out;
        EXPECT_TRUE(contains(r.out, file)) << c.what << ": " << r.out;
        for (const std::string& s : c.said)
            EXPECT_TRUE(contains(r.out, s)) << c.what << ": " << r.out;
        EXPECT_TRUE(contains(r.out, "nothing imported")) << c.what << ": " << r.out;
        EXPECT_EQ(TempDir::read(store), kOtherProgress) << c.what;
        // A refused import must not leave a backup either, since nothing was replaced.
        EXPECT_FALSE(fs::exists(store + ".before-import")) << c.what;
    }
}

TEST(Progress, NothingIsImportedWhileTheGameRunsOnTheStore) {
    TempDir t;
    const std::string store = t.file("prefs.json"), file = t.file("progress.json");
    TempDir::write(store, kOtherProgress);
    TempDir::write(file, kMyProgress);
    {
        // Holds the store until the end of this block. The import at the end of the test can
        // succeed only because the object is gone by then.
        engine::Prefs running(store); // holds the store as a running game does
        RunResult r = vellaria({"--import-progress", file, "--prefs", store});
        EXPECT_EQ(r.code, 1) << r.out;
        EXPECT_TRUE(contains(r.out, "the game is running with " + store)) << r.out;
    }
    // Read after the block, so it covers the refused import as well as what `running` does when it
    // closes.
    EXPECT_EQ(TempDir::read(store), kOtherProgress);
    // Once the game has ended the import goes through.
    EXPECT_EQ(vellaria({"--import-progress", file, "--prefs", store}).code, 0);
}

TEST(Progress, AnEmptyStoreExportsNothingAndBadCommandLinesAreRefused) {
    TempDir t;
    const std::string store = t.file("prefs.json"), file = t.file("progress.json");
    // The store file was never written: a missing store counts as one without progress, and the
    // export ends with 1 without leaving a file.
    RunResult empty = vellaria({"--export-progress", file, "--prefs", store});
    EXPECT_EQ(empty.code, 1) << empty.out;
    EXPECT_TRUE(contains(empty.out, store + " holds no progress")) << empty.out;
    EXPECT_FALSE(fs::exists(file));

    struct Case {
        std::vector<std::string> args;
        const char* fault;
    } cases[] = {
        {{"--export-progress"}, "--export-progress needs a file"},
        {{"--import-progress", "--prefs", store}, "--import-progress needs a file"},
        {{"--export-progress", file, "--import-progress", file}, "give one of"},
        {{"--export-progress", file, "--headless"},
         "unknown option for --export-progress and --import-progress"},
    };
    for (const Case& c : cases) {
        RunResult r = vellaria(c.args);
        EXPECT_EQ(r.code, 2) << r.out;
        EXPECT_TRUE(contains(r.out, c.fault)) << r.out;
        EXPECT_TRUE(contains(r.out, "usage: vellaria --export-progress FILE")) << r.out;
    }
    // Checked after the loop, so none of the refused command lines may have exported something on
    // the way.
    EXPECT_FALSE(fs::exists(file));
}

} // namespace
