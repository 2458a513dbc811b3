// The debug log stays small however often a line comes, while the scenario runner still counts
// every message exactly.
#include "engine/core/behaviour.hpp"
#include "engine/core/log.hpp"
#include "engine/core/temp_folder.hpp"
#include "engine/scenario/runner.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

// Writes the same line on every frame, as a reference that fails every frame does.
class LogsEveryFrame : public engine::Behaviour {
public:
    void update() override { engine::logMessage("tick"); }
    VEL_BEHAVIOUR(LogsEveryFrame)
};
VEL_CLASS_TABLE(LogsEveryFrame)

namespace {

using Lines = std::vector<std::string>;

TEST(DebugLogBounds, ARepeatedLineIsCountedAndTheLogKeepsOnlyTheLastLines) {
    engine::DebugLog log;
    log.quiet = true;
    long long seen = 0;
    log.listener = [&](const std::string&) { ++seen; };
    log.write("start");
    for (int i = 0; i < 200000; ++i)
        log.error("/Cutter: update: Cutter.Tractor: reference not set");
    EXPECT_EQ(log.lines(), (Lines{"start", "error: /Cutter: update: Cutter.Tractor: reference not set",
                                  "\u2026 repeated 199999 times"}));
    log.write("start");
    EXPECT_EQ(log.lines().back(), "start") << "a different line ends the count";
    EXPECT_EQ(seen, 200002) << "the listener sees every message";
    EXPECT_EQ(log.total(), 200002);

    // Lines that alternate are not repeats, but only the last ones are kept.
    for (int i = 0; i < 100000; ++i)
        log.write(i % 2 ? "odd" : "even");
    EXPECT_LE(log.lines().size(), 2 * engine::DebugLog::kKept);
    EXPECT_GE(log.lines().size(), engine::DebugLog::kKept);
    EXPECT_EQ(log.lines().back(), "odd");

    // A huge line is kept cut at a character boundary.
    std::string huge;
    while (huge.size() < 10000)
        huge += "关卡";
    log.write(huge);
    const std::string& kept = log.lines().back();
    EXPECT_LE(kept.size(), engine::DebugLog::kLineBytes + 3);
    EXPECT_EQ(kept.substr(kept.size() - 3), "\u2026");
    EXPECT_EQ(kept.substr(0, 6), "关卡");
    EXPECT_EQ((kept.size() - 3) % 3, 0u) << "no character cut in half";
}

TEST(DebugLogBounds, ScenarioCountsSeeEveryMessageWhateverTheLogKeeps) {
    engine::TempFolder dir("vellaria-test");
    ASSERT_TRUE(dir.ok());
    ::mkdir(dir.file("scenes").c_str(), 0755);
    std::ofstream(dir.file("project.json")) << R"({"version": 1, "scenes": ["Ticks"]})";
    std::ofstream(dir.file("scenes/Ticks.json"))
        << R"({"version": 1, "objects": [{"name": "T", "behaviours": [{"class": "LogsEveryFrame"}]}]})";
    // Far more ticks than the log keeps, across a restart and a mark.
    std::ofstream(dir.file("ticks.scn")) << "boot\n"                           // 1 frame
                                            "step 4999\n"                      // 5000
                                            "expect log \"tick\" count 5000\n" //
                                            "mark\n"                           //
                                            "step 3\n"                         // 3 since the mark
                                            "restart\n"                        // boot again: 4
                                            "step 2500\n"                      // 2504
                                            "expect log \"tick\" count 2504\n" //
                                            "expect log \"t*\" count 2504\n";
    engine::ScenarioOptions o;
    o.assetsDir = dir.path();
    o.quiet = true;
    EXPECT_EQ(engine::runScenarios({dir.file("ticks.scn")}, o), 0);
    std::ofstream(dir.file("off.scn")) << "boot\nstep 2999\nexpect log \"tick\" count 2999\n";
    EXPECT_EQ(engine::runScenarios({dir.file("off.scn")}, o), 1) << "a count one short fails";
}

} // namespace
