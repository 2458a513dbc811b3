#include "engine/scenario/runner.hpp"

#include "engine/scenario/session.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <system_error>

namespace engine {

namespace {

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

// A fresh folder for one file's store, removed when the file is done.
class TempStore {
public:
    TempStore() {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec) base = "/tmp";
        std::string templ = (base / "vellaria-scenario-XXXXXX").string();
        if (char* d = ::mkdtemp(templ.data())) m_dir = d;
    }
    ~TempStore() {
        std::error_code ec;
        if (!m_dir.empty()) std::filesystem::remove_all(m_dir, ec);
    }
    bool ok() const { return !m_dir.empty(); }
    std::string file() const { return m_dir + "/prefs.json"; }

private:
    std::string m_dir;
};

} // namespace

void registerScenarioCommand(const std::string& name, ScenarioCommand cmd) {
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
        std::ifstream in(file);
        if (!in) {
            printLine(file + ": cannot open the scenario file");
            allRan = false;
            continue;
        }
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);)
            lines.push_back(l);
        if (!lines.empty() && lines[0].rfind("\xEF\xBB\xBF", 0) == 0) lines[0].erase(0, 3); // UTF-8 mark

        std::optional<TempStore> temp;
        std::string store = opts.prefsFile;
        if (store.empty()) {
            temp.emplace();
            if (!temp->ok()) {
                printLine(file + ": cannot make a temporary folder for the store");
                allRan = false;
                continue;
            }
            store = temp->file();
        }
        scenario::Session session(file, opts, store, tally, printLine);
        if (!session.run(lines)) allRan = false;
    }
    printLine(std::to_string(tally.passed) + " passed, " + std::to_string(tally.failed) + " failed");
    return allRan && tally.failed == 0 ? 0 : 1;
}

} // namespace engine
