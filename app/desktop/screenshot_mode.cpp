// `vellaria --screenshot FILE`: runs the game for a while at a fixed step and writes one frame as
// a PNG. With no display SDL's offscreen driver (EGL) stands in for the window. The frame is
// drawn into an off-screen target of the window's default size, so what the window shows (or
// whether it is shown at all) does not matter.
#include "app/data_dir.hpp"
#include "app/desktop/desktop_app.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene_loader.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/temp_folder.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/render_target.hpp"
#include "engine/scenario/runner.hpp"
#include "engine/ui/ui_layer.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace {

constexpr double kStep = 1.0 / 60;
constexpr int kSettleFrames = 5;

bool saveFrame(const engine::RenderTarget& target, const std::string& path) {
    std::vector<uint8_t> rgba;
    target.read(rgba);
    if (!engine::writePng(path, target.width(), target.height(), rgba)) {
        std::fprintf(stderr, "vellaria: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("vellaria: wrote %s (%d x %d)\n", path.c_str(), target.width(), target.height());
    return true;
}

// Scenario route: the scenario runner builds its own application; a `screenshot FILE` command
// added to the language draws that application's scene and its UI with this window's context.
int screenshotOfScenario(engine::GlWindow& window, const DesktopArgs& args, const std::string& tmp) {
    const int width = args.width, height = args.height;
    std::ifstream in(args.scenario);
    if (!in) {
        std::fprintf(stderr, "vellaria: cannot read scenario %s\n", args.scenario.c_str());
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string name = args.scenario.substr(args.scenario.find_last_of('/') + 1);
    std::string copy = tmp + "/" + name;
    {
        std::ofstream out(copy);
        out << text.str() << "\n# added by --screenshot\nwait " << args.after << "\nscreenshot \""
            << args.screenshot << "\"\n";
    }
    std::unique_ptr<engine::SceneRenderer> renderer;
    bool written = false;
    engine::registerScenarioCommand(
        "screenshot", [&](engine::ScenarioContext& ctx, const std::vector<std::string>& a) {
            if (a.size() != 1) throw std::runtime_error("screenshot needs one file name");
            engine::Scene* scene = ctx.runtime.activeScene();
            if (!scene) throw std::runtime_error("screenshot: no scene is loaded (start with boot or load)");
            if (!renderer) {
                engine::RenderOptions ro;
                ro.shadows = !args.noShadows;
                renderer = std::make_unique<engine::SceneRenderer>(window.gles(), ro);
            }
            engine::RenderLists lists;
            lists.rebuild(*scene, ctx.runtime.survivors());
            engine::RenderTarget target(width, height);
            target.bind();
            // A few frames first, as the window would have drawn them: the picture then shows the
            // settled scene (large still batches merged, the still casters' shadow map kept).
            for (int frame = 0; frame < kSettleFrames; ++frame) {
                renderer->render(lists, width, height);
                glFinish();
            }
            {
                // The scene's UI over the 3D view, as the window shows it.
                if (!args.camera.empty()) ctx.runtime.settings().change("camera.view", args.camera);
                engine::ui::UiLayer ui(ctx.runtime, window.gles() ? "#version 300 es" : "#version 330 core");
                useDataFonts(ui);
                ui.draw(width, height);
            }
            engine::RenderTarget::unbind();
            if (!saveFrame(target, a[0])) throw std::runtime_error("screenshot: cannot write " + a[0]);
            written = true;
        });
    engine::setScenarioRuntimeSetup([&args](engine::Runtime& rt) {
        engine::physics::install(rt);
        if (!args.camera.empty()) rt.settings().change("camera.view", args.camera);
        engine::VehicleCamera::viewByName(rt.settings().getText("camera.view"),
                                          engine::VehicleCamera::view());
    });
    engine::physics::registerScenarioCommands();
    engine::ScenarioOptions so;
    so.assetsDir = args.assets.empty() ? dataDir() : args.assets;
    so.prefsFile = args.prefs;
    so.frameTime = kStep;
    int rc = engine::runScenarios({copy}, so);
    renderer.reset();
    // The command above refers to this function's locals; leave none behind.
    engine::registerScenarioCommand(
        "screenshot", [](engine::ScenarioContext&, const std::vector<std::string>&) {
            throw std::runtime_error("screenshot: only with vellaria --screenshot FILE --scenario FILE");
        });
    if (!written) {
        std::fprintf(stderr, "vellaria: the scenario ended before the screenshot was taken\n");
        return 1;
    }
    return rc;
}

} // namespace

int runScreenshot(const DesktopArgs& args) {
    engine::GlWindow::useOffscreenWithoutDisplay();
    engine::WindowOptions wo;
    wo.gles = args.gles;
    wo.width = args.width;
    wo.height = args.height;
    wo.hidden = true;
    wo.vsync = "off";
    engine::GlWindow window;
    std::string error;
    if (!window.open(wo, error)) {
        std::fprintf(stderr, "vellaria: %s\n", error.c_str());
        return 1;
    }
    std::fprintf(stderr, "vellaria: %s\n", window.describe().c_str());
    try {
        engine::TempFolder folder("vellaria-shot"); // removed when the picture is taken
        if (!folder.ok()) throw std::runtime_error("cannot make a temporary folder: " + folder.error());
        const std::string tmp = folder.path();
        if (!args.scenario.empty()) return screenshotOfScenario(window, args, tmp);

        engine::Runtime::Options ro;
        ro.assetsDir = args.assets.empty() ? dataDir() : args.assets;
        ro.prefsFile = args.prefs.empty() ? tmp + "/prefs.json" : args.prefs;
        ro.scenarioMode = true; // nothing leaves the process
        engine::Runtime rt(ro);
        engine::physics::install(rt);
        if (!args.camera.empty()) rt.settings().change("camera.view", args.camera);
        DesktopView view(window, rt, args);
        view.addModuleLayers();
        loadStartScene(rt, args);
        rt.prefs().save();
        long frames = std::lround(args.after / kStep);
        for (long i = 0; i < frames && !rt.quitRequested(); ++i)
            view.frame(kStep, false);
        engine::RenderTarget target(args.width, args.height);
        target.bind();
        view.draw(args.width, args.height);
        engine::RenderTarget::unbind();
        return saveFrame(target, args.screenshot) ? 0 : 1;
    } catch (const engine::SceneError& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vellaria: %s\n", e.what());
        return 1;
    }
}
