/*
 * Runs scenario files one after another, each in a Session of its own, and adds their results into
 * one shared Tally that gives the summary line and the exit code. A file that cannot be read, or
 * whose temporary store cannot be made, is reported and skipped while the rest still run.
 * Registered commands and the setup hook are process-wide state that outlives a single run.
 */
#include "engine/scenario/runner.hpp"

#include "engine/core/json_util.hpp"
#include "engine/core/temp_folder.hpp"
#include "engine/scenario/session.hpp"

#include <cstdio>
#include <map>
#include <optional>

namespace engine {

namespace {

// Built on first use, so a registration made from another file's static initialiser finds a live
// map whatever the initialisation order.
std::map<std::string, ScenarioCommand>& commands() {
    static std::map<std::string, ScenarioCommand> m;
    return m;
}

RuntimeSetup& setupHook() {
    static RuntimeSetup s;
    return s;
}

void printLine(const std::string& s) {
    std::fputs(s.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The lines of a scenario file: a regular file of a bounded size, read without blocking on a
// pipe or a device.
bool readLines(const std::string& file, std::vector<std::string>& lines, std::string& err) {
    std::string text;
    jsonutil::ReadLimits limits;
    limits.maxBytes = jsonutil::kScriptFileLimit;
    if (!jsonutil::readFile(file, text, err, limits)) return false;
    size_t start = 0;
    // A final newline adds no empty line: "a\n" gives one line and "a\n\nb" gives three, so index
    // + 1 stays the line number.
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string::npos) nl = text.size();
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    return true;
}

} // namespace

void registerScenarioCommand(const std::string& name, ScenarioCommand cmd) {
    // A second registration under the same name replaces the first.
    commands()[name] = std::move(cmd);
}

void setScenarioRuntimeSetup(RuntimeSetup setup) {
    setupHook() = std::move(setup);
}

namespace scenario {
const ScenarioCommand* findRegisteredCommand(const std::string& name) {
    auto it = commands().find(name);
    return it == commands().end() ? nullptr : &it->second;
}
const RuntimeSetup& runtimeSetup() {
    return setupHook();
}
} // namespace scenario

int runScenarios(const std::vector<std::string>& files, const ScenarioOptions& opts) {
    scenario::Tally tally;
    bool allRan = true;
    for (const std::string& file : files) {
        std::vector<std::string> lines;
        std::string err;
        if (!readLines(file, lines, err)) {
            printLine(file + ": cannot open the scenario file: " + err);
            allRan = false;
            continue;
        }
        if (!lines.empty() && lines[0].rfind("\xEF\xBB\xBF", 0) == 0) lines[0].erase(0, 3); // UTF-8 mark

        // A fresh folder for this file's store, removed when the file is done.
        std::optional<TempFolder> temp;
        // A given prefsFile is shared by all files of the run. Otherwise temp must outlive
        // session, which is why it is declared first.
        std::string store = opts.prefsFile;
        if (store.empty()) {
            temp.emplace("vellaria-scenario");
            if (!temp->ok()) {
                printLine(file + ": cannot make a temporary folder for the store: " + temp->error());
                allRan = false;
                continue;
            }
            store = temp->file("prefs.json");
        }
        scenario::Session session(file, opts, store, tally, printLine);
        if (!session.run(lines)) allRan = false;
    }
    printLine(std::to_string(tally.passed) + " passed, " + std::to_string(tally.failed) + " failed");
    // A file that did not run to its end gives 1 even when the tally shows no failed check.
    return allRan && tally.failed == 0 ? 0 : 1;
}

} // namespace engine
