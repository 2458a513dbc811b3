// The autoplay option of the program: its command line, the store it plays in, and its verdict.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct RunResult {
    // Keeps -1 if the pipe fails, a value that no exit status can have.
    int code = -1;
    std::string out; // stdout and stderr together
};

// Runs the program with `args`; `dataHome` (when given) becomes its XDG data folder.
RunResult vellaria(const std::vector<std::string>& args, const std::string& dataHome = "")
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(fds[1], 1);
        ::dup2(fds[1], 2);
        ::close(fds[0]);
        ::close(fds[1]);
        // Set after the fork, so only the child's environment changes and later tests are
        // unaffected. HOME is changed too because the XDG rules fall back to .local/share below
        // it.
        if (!dataHome.empty()) {
            ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
            ::setenv("HOME", dataHome.c_str(), 1);
        }
        std::vector<char*> argv{const_cast<char*>(VELLARIA_BINARY)};
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(VELLARIA_BINARY, argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    RunResult r;
    char buf[4096];
    // Drains the pipe until the child's end closes, and only then waits for it; the other way
    // round, a long log could fill the pipe and stall both processes.
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        r.out.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

// A fresh temporary folder for one test, removed with everything in it when the object goes out of
// scope, also after a fatal assertion returns early.
class Folder {
public:
    Folder()
    {
        // mkdtemp replaces the six X's in place, so the template has to be a writable string.
        std::string tmpl = (fs::temp_directory_path() / "vellaria-autoplay-test-XXXXXX").string();
        m_path = ::mkdtemp(tmpl.data());
    }
    ~Folder() { fs::remove_all(m_path); }
    std::string file(const std::string& name) const { return (fs::path(m_path) / name).string(); }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

void writeStore(const std::string& file, int unlocked)
{
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the program is started on it.
    std::ofstream(file) << R"({"version": 1, "ints": {"LevelUnlocked": )" << unlocked << R"(}, "texts": {}})";
}

std::string readFile(const std::string& file)
{
    // A file that cannot be opened gives an empty string, so a search for a stored value then
    // fails and the test reports it.
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

} // namespace

TEST(Autoplay, RefusesABadCommandLine)
{
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The numbers 0 and 16 lie just outside the range 1 to 15, so they check both of its ends.
    const Case cases[] = {
        {{"--headless", "--autoplay"}, "--autoplay needs --level N"},
        {{"--headless", "--autoplay", "--level", "0"}, "'0' is not a level number from 1 to 15"},
        {{"--headless", "--autoplay", "--level", "16"}, "'16' is not a level number from 1 to 15"},
        {{"--headless", "--autoplay", "--level", "two"}, "'two' is not a level number"},
        {{"--headless", "--autoplay", "--level", "1", "--mode", "easy"}, "--mode is 'arcade' or 'simulation'"},
        {{"--headless", "--autoplay", "--level", "1", "--fast"}, "unknown option for autoplay: '--fast'"},
    };
    for (const auto& c : cases) {
        const RunResult r = vellaria(c.args);
        // The last argument is printed because it is what tells most of these cases apart.
        EXPECT_EQ(r.code, 2) << c.args.back() << "\n" << r.out;
        EXPECT_TRUE(has(r.out, c.message)) << r.out;
    }
}

TEST(Autoplay, NamesAMissingWalkthrough)
{
    Folder assets;
    // Only the project file is copied, so the folder has no walkthroughs. The command line itself
    // is in order, hence exit code 1 and not 2.
    fs::copy_file(fs::path(VELLARIA_ASSETS_DIR) / "project.json", assets.file("project.json"));
    const RunResult r = vellaria({"--headless", "--autoplay", "--level", "4", "--assets", assets.path()});
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_TRUE(has(r.out, "no walkthrough for level 4 (" + assets.file("walkthroughs/level4.scn") + ")")) << r.out;
}

// A walkthrough that never reaches the completion panel fails, whatever its own checks say.
TEST(Autoplay, FailsWithoutTheCompletionPanel)
{
    Folder assets;
    // The whole assets folder is copied because the next step overwrites a walkthrough, which must
    // not happen in the real one.
    fs::copy(VELLARIA_ASSETS_DIR, assets.path(), fs::copy_options::recursive);
    // The script's own expectation holds, and it does load the level, but it stops after two steps
    // with the panel still off. The verdict must therefore come from the panel check that autoplay
    // makes itself.
    std::ofstream(assets.file("walkthroughs/level1.scn")) << "boot\nprogress menu only\nexpect scene Main\n"
                                                            "set-pref LevelNumber 1\nload Level1\nstep 2\n";
    const RunResult r = vellaria({"--headless", "--autoplay", "--level", "1", "--assets", assets.path()});
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_TRUE(has(r.out, "menu only")) << r.out;
    EXPECT_TRUE(has(r.out, "expected visible /Canvas/LevelComplete on, got off")) << r.out;
    EXPECT_TRUE(has(r.out, "autoplay: level 1 NOT completed")) << r.out;
}

TEST(Autoplay, OpensALockedLevelInTheNamedStoreAndRecordsTheCompletion)
{
    Folder dir;
    const std::string store = dir.file("prefs.json");
    // Level 2 needs LevelUnlocked to be at least 1. Starting from 0, the program first raises it
    // to 1 so that the level opens, and completing the level then leaves 2 in the same file.
    writeStore(store, 0);
    const RunResult r = vellaria({"--headless", "--autoplay", "--level", "2", "--mode", "simulation", "--prefs", store});
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(has(r.out, "level 2 is locked in " + store + " (LevelUnlocked 0); writing LevelUnlocked 1")) << r.out;
    EXPECT_TRUE(has(r.out, "autoplay: level 2 completed in time")) << r.out;
    EXPECT_TRUE(has(readFile(store), R"("LevelUnlocked": 2)")) << readFile(store);
}

TEST(Autoplay, LeavesFurtherProgressAsItIs)
{
    Folder dir;
    const std::string store = dir.file("prefs.json");
    writeStore(store, 5);
    const RunResult r = vellaria({"--headless", "--autoplay", "--level", "1", "--prefs", store});
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_FALSE(has(r.out, "is locked")) << r.out;
    // Completing level 1 would by itself record 1; the stored 5 is higher and must not be lowered.
    EXPECT_TRUE(has(readFile(store), R"("LevelUnlocked": 5)")) << readFile(store);
}

TEST(Autoplay, NeverTouchesThePlayersOwnStore)
{
    Folder home;
    // No store is named, and the data home is an empty folder. The message about writing 2 shows
    // that the level started out locked in whatever store was used.
    const RunResult r = vellaria({"--headless", "--autoplay", "--level", "3"}, home.path());
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(has(r.out, "writing LevelUnlocked 2")) << r.out;
    // These are the two places where a player's store would appear, directly below the data home
    // or below HOME's .local, so neither may have been created.
    EXPECT_FALSE(fs::exists(fs::path(home.path()) / "vellaria")) << r.out;
    EXPECT_FALSE(fs::exists(fs::path(home.path()) / ".local")) << r.out;
}
