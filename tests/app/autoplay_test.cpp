// The autoplay option of the program: its command line, the store it plays in, and its verdict.
#include "tests/support/run_program.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::RunResult;

// Runs the program with `args`; `dataHome` (when given) becomes its XDG data folder.
RunResult vellaria(const std::vector<std::string>& args, const std::string& dataHome = "") {
    testsupport::RunOptions opts;
    // HOME moves along with XDG_DATA_HOME, so a program falling back to the home folder would also
    // land in the given one.
    if (!dataHome.empty()) opts.env = {{"XDG_DATA_HOME", dataHome}, {"HOME", dataHome}};
    return testsupport::runProgram(VELLARIA_BINARY, args, opts);
}

// A fresh temporary folder that lives as long as the object: the destructor removes it with all
// its contents. Its unique name keeps tests that run side by side apart.
class Folder {
public:
    Folder() {
        std::string tmpl = (fs::temp_directory_path() / "vellaria-autoplay-test-XXXXXX").string();
        // mkdtemp writes the final name over the six X's, so it needs the string's own writable
        // buffer.
        m_path = ::mkdtemp(tmpl.data());
    }
    ~Folder() { fs::remove_all(m_path); }
    std::string file(const std::string& name) const { return (fs::path(m_path) / name).string(); }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

void writeStore(const std::string& file, int unlocked) {
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the program starts.
    std::ofstream(file) << R"({"version": 1, "ints": {"LevelUnlocked": )" << unlocked << R"(}, "texts": {}})";
}

// A file that cannot be opened gives an empty text, so the caller's search in it fails.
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

// Exit code 2 marks a command line the program refuses, as against 1 for a run that fails. Levels
// 0 and 16 lie just outside the range.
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
    // The project file alone is copied, which leaves the folder without any walkthrough. The
    // command line itself is valid, hence code 1 and not 2.
    fs::copy_file(fs::path(VELLARIA_ASSETS_DIR) / "project.json", assets.file("project.json"));
    const RunResult r = vellaria({"--headless", "--autoplay", "--level", "4", "--assets", assets.path()});
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_TRUE(has(r.out, "no walkthrough for level 4 (" + assets.file("walkthroughs/level4.scn") + ")"))
        << r.out;
}

// A walkthrough that never reaches the completion panel fails, whatever its own checks say.
TEST(Autoplay, FailsWithoutTheCompletionPanel) {
    Folder assets;
    // A full copy lets the test replace one walkthrough without touching the real assets.
    fs::copy(VELLARIA_ASSETS_DIR, assets.path(), fs::copy_options::recursive);
    // The script's one check, scene Main, comes before Level1 is loaded; two steps then end it far
    // short of completion.
    std::ofstream(assets.file("walkthroughs/level1.scn")) << "boot\nprogress menu only\nexpect scene Main\n"
                                                             "set-pref LevelNumber 1\nload Level1\nstep 2\n";
    const RunResult r = vellaria({"--headless", "--autoplay", "--level", "1", "--assets", assets.path()});
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_TRUE(has(r.out, "menu only")) << r.out;
    // The script above holds no such check: the program makes it by itself.
    EXPECT_TRUE(has(r.out, "expected visible /Canvas/LevelComplete on, got off")) << r.out;
    EXPECT_TRUE(has(r.out, "autoplay: level 1 NOT completed")) << r.out;
}

// With LevelUnlocked 0 only level 1 is open. The program first writes 1 to open level 2;
// completing it then stores 2, since 2 is at least the 1 read when the level started.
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
    // Level 1 is open with 5 stored, so nothing is written beforehand, and the unlock rule skips
    // its write because 1 is below 5.
    writeStore(store, 5);
    const RunResult r = vellaria({"--headless", "--autoplay", "--level", "1", "--prefs", store});
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_FALSE(has(r.out, "is locked")) << r.out;
    EXPECT_TRUE(has(readFile(store), R"("LevelUnlocked": 5)")) << readFile(store);
}

// No --prefs here. Level 3 needs LevelUnlocked 2, and the message shows that this was written, yet
// no store may appear in the player's data folder.
TEST(Autoplay, NeverTouchesThePlayersOwnStore) {
    Folder home;
    const RunResult r = vellaria({"--headless", "--autoplay", "--level", "3"}, home.path());
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(has(r.out, "writing LevelUnlocked 2")) << r.out;
    EXPECT_FALSE(fs::exists(fs::path(home.path()) / "vellaria")) << r.out;
    // Would appear if the program passed over XDG_DATA_HOME and used the home folder.
    EXPECT_FALSE(fs::exists(fs::path(home.path()) / ".local")) << r.out;
}

// Covers both directions: values that --bench-level refuses, and drawing options given to
// --autoplay, which must be refused and not ignored.
TEST(Autoplay, BenchLevelRefusesABadCommandLine) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--bench-level", "1", "--headless"}, "--bench-level draws in a window: leave out --headless"},
        {{"--bench-level", "16"}, "'16' is not a level number from 1 to 15"},
        {{"--bench-level", "1", "--size", "100x100"}, "--size: '100x100' is not WIDTHxHEIGHT"},
        {{"--bench-level", "1", "--render-scale", "40"},
         "--render-scale: '40' is not a percentage from 50 to 100"},
        {{"--bench-level", "1", "--shadows", "mid"}, "--shadows: 'mid' is not off, low or high"},
        {{"--bench-level", "1", "--draw-every", "0"},
         "--draw-every: '0' is not a number of frames from 1 to 100"},
        {{"--headless", "--autoplay", "--level", "1", "--shadows", "low"},
         "--render-scale, --shadows and --draw-every go with --bench-level"},
        {{"--headless", "--autoplay", "--level", "1", "--draw-every", "5"},
         "--render-scale, --shadows and --draw-every go with --bench-level"},
    };
    for (const auto& c : cases) {
        const RunResult r = vellaria(c.args);
        EXPECT_EQ(r.code, 2) << c.args.back() << "\n" << r.out;
        EXPECT_TRUE(has(r.out, c.message)) << r.out;
    }
}

// A short walkthrough drawn as the benchmark draws: every frame counted from swap to swap, the
// summary printed even when the level is not completed (and the run still fails).
TEST(Autoplay, BenchLevelEndsWithTheFrameSummary) {
    // The benchmark needs a real window, so a machine with neither an X11 nor a Wayland display
    // skips the test.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "no display for the window";
    Folder assets;
    fs::copy(VELLARIA_ASSETS_DIR, assets.path(), fs::copy_options::recursive);
    std::ofstream(assets.file("walkthroughs/level1.scn")) << "boot\nexpect scene Main\nstep 40\n";
    // Every frame drawn, then one in four: 40 steps after the boot's first frame make 41 frames
    // drawn and 40 swap-to-swap times, or 11 drawn and 10 times.
    for (const auto& [drawEvery, fewest, most] : {std::tuple{1, 40L, 45L}, std::tuple{4, 10L, 12L}}) {
        SCOPED_TRACE("--draw-every " + std::to_string(drawEvery));
        const RunResult r =
            vellaria({"--bench-level", "1", "--mode", "simulation", "--size", "640x360", "--render-scale",
                      "50", "--draw-every", std::to_string(drawEvery), "--assets", assets.path()});
        // The script never leaves Main, so level 1 is not completed.
        EXPECT_EQ(r.code, 1) << r.out;
        const size_t at = r.out.find("bench-level 1 simulation: frames ");
        // Ends the test when the line is missing, as sscanf below would start outside the text.
        ASSERT_NE(at, std::string::npos) << r.out;
        long frames = 0;
        double p50 = 0, p95 = 0, p99 = 0, worst = 0, fps = 0;
        // sscanf returns how many numbers it stored; 6 means the line matched up to the fps value.
        ASSERT_EQ(
            std::sscanf(r.out.c_str() + at,
                        "bench-level 1 simulation: frames %ld, p50 %lf ms, p95 %lf ms, p99 %lf ms, worst %lf "
                        "ms, fps %lf",
                        &frames, &p50, &p95, &p99, &worst, &fps),
            6)
            << r.out;
        // The lower bound is the exact count of swap-to-swap times, 40 or 40 / 4 = 10; the upper
        // one leaves room for a few extra frames.
        EXPECT_GE(frames, fewest) << r.out;
        EXPECT_LE(frames, most) << r.out;
        EXPECT_GT(p50, 0);
        EXPECT_TRUE(p50 <= p95 && p95 <= p99 && p99 <= worst) << r.out;
        EXPECT_GT(fps, 0);
    }
}
