// A scene file: whatever it holds, the loader builds it or refuses it with a SceneError; nothing
// else escapes, nothing crashes, nothing reads outside the assets folder.
#include "engine/core/scene.hpp"
#include "engine/core/scene_loader.hpp"

#include "fuzz/fuzz_support.hpp"

#include <sys/stat.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::TempFolder& dir = fuzzing::scratch();
    static const bool made = [&] {
        ::mkdir(dir.file("scenes").c_str(), 0755);
        ::mkdir(dir.file("scenes/parts").c_str(), 0755);
        // A file an input may include.
        fuzzing::writeFile(dir.file("scenes/parts/inc.json"),
                           R"({"version": 1, "objects": [{"name": "I"}]})");
        return true;
    }();
    (void)made;
    fuzzing::writeFile(dir.file("scenes/Fuzz.json"), data, size);
    engine::Scene scene("Fuzz", 0);
    try {
        engine::loadSceneFile(dir.path(), "Fuzz", scene);
    } catch (const engine::SceneError&) {
    }
    return 0;
}
