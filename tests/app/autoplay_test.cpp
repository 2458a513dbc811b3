// The autoplay option of the program: its command line, the store it plays in, and its verdict.
#include "tests/support/run_program.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::RunResult;

// Runs the program with `args`; `dataHome` (when given) becomes its XDG data folder.
RunResult vellaria(const std::vector<std::string>& args, const std::string& dataHome = "") {
    testsupport::RunOptions opts;
    if (!dataHome.empty()) opts.env = {{"XDG_DATA_HOME", dataHome}, {"HOME", dataHome}};
    return testsupport::runProgram(VELLARIA_BINARY, args, opts);
}

class Folder {
public:
    Folder() {
        std::string tmpl = (fs::temp_directory_path() / "vellaria-autoplay-test-XXXXXX").string();
        m_path = ::mkdtemp(tmpl.data());
    }
    ~Folder() { fs::remove_all(m_path); }
    std::string file(const std::string& name) const { return (fs::path(m_path) / name).string(); }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

void writeStore(const std::string& file, int unlocked) {
    std::ofstream(file) << R"({"version": 1, "ints": {"LevelUnlocked": )" << unlocked << R"(}, "texts": {}})";
}

std::string readFile(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(Autoplay, RefusesABadCommandLine) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--headless", "--autoplay"}, "--autoplay needs --level N"},
        {{"--headless", "--autoplay", "--level", "0"}, "'0' is not a level number from 1 to 15"},
        {{"--headless", "--autoplay", "--level", "16"}, "'16' is not a level number from 1 to 15"},
        {{"--headless", "--autoplay", "--level", "two"}, "'two' is not a level number"},
        {{"--headless", "--autoplay", "--level", "1", "--mode", "easy"},
         "--mode is 'arcade' or 'simulation'"},
        {{"--headless", "--autoplay", "--level", "1", "--fast"}, "unknown option for autoplay: '--fast'"},
    };
    for (const auto& c : cases) {
        const RunResult r = vellaria(c.args);
        EXPECT_EQ(r.code, 2) << c.args.back() << "\n" << r.out;
        EXPECT_TRUE(has(r.out, c.message)) << r.out;
    }
}

TEST(Autoplay, NamesAMissingWalkthrough) {
    Folder assets;
    fs::copy_file(fs::path(VELLARIA_ASSETS_DIR) / "project.json", assets.file("project.json"));
    const RunResult r = vellaria({"--headless", "--autoplay", "--level", "4", "--assets", assets.path()});
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_TRUE(has(r.out, "no walkthrough for level 4 (" + assets.file("walkthroughs/level4.scn") + ")"))
        << r.out;
}

// A walkthrough that never reaches the completion panel fails, whatever its own checks say.
TEST(Autoplay, FailsWithoutTheCompletionPanel) {
    Folder assets;
    fs::copy(VELLARIA_ASSETS_DIR, assets.path(), fs::copy_options::recursive);
    std::ofstream(assets.file("walkthroughs/level1.scn")) << "boot\nprogress menu only\nexpect scene Main\n"
                                                             "set-pref LevelNumber 1\nload Level1\nstep 2\n";
    const RunResult r = vellaria({"--headless", "--autoplay", "--level", "1", "--assets", assets.path()});
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_TRUE(has(r.out, "menu only")) << r.out;
    EXPECT_TRUE(has(r.out, "expected visible /Canvas/LevelComplete on, got off")) << r.out;
    EXPECT_TRUE(has(r.out, "autoplay: level 1 NOT completed")) << r.out;
}

TEST(Autoplay, OpensALockedLevelInTheNamedStoreAndRecordsTheCompletion) {
    Folder dir;
    const std::string store = dir.file("prefs.json");
    writeStore(store, 0);
    const RunResult r =
        vellaria({"--headless", "--autoplay", "--level", "2", "--mode", "simulation", "--prefs", store});
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(has(r.out, "level 2 is locked in " + store + " (LevelUnlocked 0); writing LevelUnlocked 1"))
        << r.out;
    EXPECT_TRUE(has(r.out, "autoplay: level 2 completed in time")) << r.out;
    EXPECT_TRUE(has(readFile(store), R"("LevelUnlocked": 2)")) << readFile(store);
}

TEST(Autoplay, LeavesFurtherProgressAsItIs) {
    Folder dir;
    const std::string store = dir.file("prefs.json");
    writeStore(store, 5);
    const RunResult r = vellaria({"--headless", "--autoplay", "--level", "1", "--prefs", store});
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_FALSE(has(r.out, "is locked")) << r.out;
    EXPECT_TRUE(has(readFile(store), R"("LevelUnlocked": 5)")) << readFile(store);
}

TEST(Autoplay, NeverTouchesThePlayersOwnStore) {
    Folder home;
    const RunResult r = vellaria({"--headless", "--autoplay", "--level", "3"}, home.path());
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(has(r.out, "writing LevelUnlocked 2")) << r.out;
    EXPECT_FALSE(fs::exists(fs::path(home.path()) / "vellaria")) << r.out;
    EXPECT_FALSE(fs::exists(fs::path(home.path()) / ".local")) << r.out;
}
