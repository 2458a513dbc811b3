// The scenario runner: plain-text scripts that drive the game headless, frame by frame, and check
// what it shows. The language is documented in docs/scenarios.md.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Runtime;
class GameObject;

struct ScenarioOptions {
    std::string assetsDir;
    std::string prefsFile; // "" = a fresh store in a temporary folder per file
    double frameTime = 1.0 / 60;
    bool quiet = false; // silence the debug log and the journal on stderr
};

// What a command handler gets.
struct ScenarioContext {
    Runtime& runtime;
    const std::string& file;
    int line;
    // Runs one full frame (and whatever the runner keeps per frame: a pending back key). Commands
    // must run frames through this, never Runtime::frame() directly.
    std::function<void()> step;
    // Resolves a selector (any form, `$NAME` included) to an object; throws std::runtime_error
    // with a clear message.
    std::function<GameObject*(const std::string& sel)> select;
    // Prints a line to the scenario's output (for dump and progress).
    std::function<void(const std::string&)> print;
};

// A command added by another module (physics adds `drive` and `drive-to`). Throws
// std::runtime_error to fail the file at this line; the message is printed.
using ScenarioCommand = std::function<void(ScenarioContext&, const std::vector<std::string>& args)>;
void registerScenarioCommand(const std::string& name, ScenarioCommand cmd);

// A hook that builds the systems (physics, ...) of each fresh application the runner boots.
using RuntimeSetup = std::function<void(Runtime&)>;
void setScenarioRuntimeSetup(RuntimeSetup setup);

// Runs the files; prints failures as FILE:LINE: expected ..., got ..., then "N passed, M failed".
// Returns the process exit code (0 only when every check passed and every command ran).
int runScenarios(const std::vector<std::string>& files, const ScenarioOptions& opts);

} // namespace engine
