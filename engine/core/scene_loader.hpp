// Scene files: JSON under assets/scenes/ (format in docs/scene-format.md).
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class Scene;

// A scene file that cannot be used: the message names the file, the place (JSON pointer) and the
// fault, e.g. "assets/scenes/level1/field.json: /objects/3/behaviours/0/fields/Ads/2: no object
// at '/Canvas/Ad2'".
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Builds the scene named `name` (assets/scenes/NAME.json) into `scene`. Behaviours are made and
// wired but not created (the Runtime creates them when it activates the scene).
void loadSceneFile(const std::string& assetsDir, const std::string& name, Scene& scene);

// Reads and parses the files of the scenes `names` (in that order) on a thread of its own, so that
// loading them later finds them parsed; a load meanwhile waits for a file being parsed there
// rather than parsing it twice. Faults are left for the load to report. A call stops the one
// before; stopPreparsing() (or the end of the process) stops it between two files.
void preparseScenes(const std::string& assetsDir, std::vector<std::string> names);
void stopPreparsing();

// The scene names of assets/project.json in build order (the first is the start scene). Throws
// SceneError naming the file, the place and the fault.
std::vector<std::string> loadProjectFile(const std::string& assetsDir);

} // namespace engine
