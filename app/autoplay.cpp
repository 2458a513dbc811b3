#include "app/autoplay.hpp"

#include "engine/core/prefs.hpp"
#include "engine/core/runtime.hpp"
#include "engine/scenario/runner.hpp"

#if __has_include("engine/physics/physics.hpp")
#include "engine/physics/physics.hpp"
#define AUTOPLAY_HAS_PHYSICS 1
#endif

#include <cstdio>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* kAutoplayUsage =
    "usage: vellaria --headless --autoplay --level N [--mode arcade|simulation] [--prefs FILE]\n"
    "                [--assets DIR] [--frame-time SECONDS]\n"
    "  plays level N from the main menu with the real buttons and real driving and exits 0 only\n"
    "  when the level's completion panel showed within its time limit. Without --prefs a\n"
    "  temporary store is used; the player's own progress is never touched.\n";

int autoplayError(const std::string& what)
{
    std::fprintf(stderr, "vellaria: %s\n%s", what.c_str(), kAutoplayUsage);
    return 2;
}

std::string defaultAssets()
{
#ifdef VELLARIA_ASSETS_DIR
    if (fs::exists(fs::path(VELLARIA_ASSETS_DIR) / "project.json"))
        return VELLARIA_ASSETS_DIR;
#endif
    return "assets";
}

struct AutoplayOptions {
    bool headless = false;
    int level = 0;
    std::string mode = "arcade";
    std::string prefs;
    std::string assets;
    double frameTime = 1.0 / 60;
};

int parseAutoplay(int argc, char** argv, AutoplayOptions& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc)
                return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--autoplay") {
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--level") {
            if (!value(v))
                return autoplayError("--level needs a level number");
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            if (end == v.c_str() || *end || n < 1 || n > 15)
                return autoplayError("--level: '" + v + "' is not a level number from 1 to 15");
            o.level = static_cast<int>(n);
        } else if (a == "--mode") {
            if (!value(v) || (v != "arcade" && v != "simulation"))
                return autoplayError("--mode is 'arcade' or 'simulation'");
            o.mode = v;
        } else if (a == "--prefs") {
            if (!value(o.prefs))
                return autoplayError("--prefs needs a file");
        } else if (a == "--assets") {
            if (!value(o.assets))
                return autoplayError("--assets needs a folder");
        } else if (a == "--frame-time") {
            if (!value(v))
                return autoplayError("--frame-time needs a number of seconds");
            char* end = nullptr;
            o.frameTime = std::strtod(v.c_str(), &end);
            if (end == v.c_str() || *end || !(o.frameTime > 0) || o.frameTime > 0.1)
                return autoplayError("--frame-time: '" + v + "' is not a frame time up to 0.1 s");
        } else {
            return autoplayError("unknown option for autoplay: '" + a + "'");
        }
    }
    if (o.level == 0)
        return autoplayError("--autoplay needs --level N");
    return 0;
}

// The walkthrough for the chosen mode: lines "#@arcade ..." and "#@simulation ..." are that
// mode's own and stay comments for the other (and for a plain scenario run). Line numbers are
// kept, so the runner's messages point into the walkthrough itself.
std::string walkthroughFor(const std::string& source, const std::string& mode)
{
    std::istringstream in(source);
    std::ostringstream out;
    const std::string own = "#@" + mode + " ";
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(own, 0) == 0)
            out << line.substr(own.size());
        else
            out << line;
        out << '\n';
    }
    // Whatever the walkthrough did, the run counts only when it ends on the completion panel
    // with the time not yet run out (the fail panel comes up at the time-out).
    out << "# added by autoplay\n"
        << "expect visible /Canvas/LevelComplete on\n"
        << "expect visible /Canvas/LevelFailPanel off\n";
    return out.str();
}

void printProgress(engine::ScenarioContext& ctx, const std::vector<std::string>& args)
{
    std::string text;
    for (const auto& a : args)
        text += (text.empty() ? "" : " ") + a;
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, "autoplay [%7.2f s] ", ctx.runtime.time().scaledTime);
    ctx.print(prefix + text);
}

} // namespace

bool autoplayRequested(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--autoplay")
            return true;
    return false;
}

int runAutoplay(int argc, char** argv)
{
    AutoplayOptions o;
    if (int rc = parseAutoplay(argc, argv, o))
        return rc;
    if (!o.headless)
        std::fprintf(stderr, "vellaria: autoplay runs headless for now (the window program cannot "
                             "run a scenario yet); running without a window\n");

    const std::string assets = o.assets.empty() ? defaultAssets() : o.assets;
    const fs::path source = fs::path(assets) / "walkthroughs" / ("level" + std::to_string(o.level) + ".scn");
    std::ifstream in(source);
    if (!in) {
        std::fprintf(stderr, "vellaria: no walkthrough for level %d (%s)\n", o.level, source.c_str());
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();

    std::error_code ec;
    const fs::path work = fs::temp_directory_path(ec) / ("vellaria-autoplay-" + std::to_string(::getpid()));
    fs::create_directories(work, ec);
    if (ec) {
        std::fprintf(stderr, "vellaria: cannot make a temporary folder %s: %s\n", work.c_str(),
                     ec.message().c_str());
        return 1;
    }
    const std::string prefsFile = o.prefs.empty() ? (work / "prefs.json").string() : o.prefs;

    // A locked level is opened by storing the level before it as completed.
    {
        engine::Prefs store(prefsFile);
        if (!store.loadWarning().empty())
            std::fprintf(stderr, "%s\n", store.loadWarning().c_str());
        const int unlocked = store.getInt("LevelUnlocked");
        if (unlocked < o.level - 1) {
            store.setInt("LevelUnlocked", o.level - 1);
            store.save();
            std::printf("autoplay: level %d is locked in %s (LevelUnlocked %d); writing LevelUnlocked %d\n",
                        o.level, prefsFile.c_str(), unlocked, o.level - 1);
        }
    }

    const fs::path script = work / (source.stem().string() + "-" + o.mode + ".scn");
    {
        std::ofstream outFile(script);
        outFile << walkthroughFor(text.str(), o.mode);
        if (!outFile) {
            std::fprintf(stderr, "vellaria: cannot write %s\n", script.c_str());
            return 1;
        }
    }
    std::printf("autoplay: level %d, %s mode, walkthrough %s, store %s\n", o.level, o.mode.c_str(),
                source.c_str(), prefsFile.c_str());
    std::fflush(stdout);

    engine::registerScenarioCommand("progress", [](engine::ScenarioContext& ctx, const std::vector<std::string>& args) {
        printProgress(ctx, args);
    });
#ifdef AUTOPLAY_HAS_PHYSICS
    engine::setScenarioRuntimeSetup([](engine::Runtime& rt) { engine::physics::install(rt); });
    engine::physics::registerScenarioCommands();
#endif
    engine::ScenarioOptions so;
    so.assetsDir = assets;
    so.prefsFile = prefsFile;
    so.frameTime = o.frameTime;
    so.quiet = true;
    const int rc = engine::runScenarios({script.string()}, so);
    std::printf("autoplay: level %d %s\n", o.level, rc == 0 ? "completed in time" : "NOT completed");
    // The folder holds the script and, without --prefs, the temporary store.
    fs::remove_all(work, ec);
    return rc == 0 ? 0 : 1;
}
