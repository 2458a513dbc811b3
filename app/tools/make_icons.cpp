// vellaria-icons OUTDIR: draws the game's icon, the red tractor seen from its front corner, with
// the game's own renderer and writes it at every hicolor size as
// OUTDIR/NxN/apps/APP_ID.png (transparent around the tractor).
//
// The tractor is drawn once, large, against a black and then a white sky; where the two frames
// differ the sky shows through, which gives the coverage of each pixel. The picture is cropped to
// the tractor and shrunk to each size by averaging (premultiplied), so small icons are smooth.
// Run by scripts/make_icons.sh; the results are kept in dist/icons/.
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/gl_window.hpp"
#include "engine/render/render_lists.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/scene_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kRender = 2048; // the frame the tractor is drawn in, pixels square
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

const char* kScene = R"({
  "version": 1,
  "materials": {"TractorPaint1": {"colour": [200, 40, 30, 255]}},
  "prefabFiles": ["prefabs/models.json"],
  "objects": [
    {"name": "Camera", "position": [0, 4.6, -12.5], "rotation": [15, 0, 0],
     "components": [{"type": "Camera", "fov": 30, "near": 0.3, "far": 100}]},
    {"prefab": "TractorModel1", "name": "Tractor", "position": [0, 0, 0.3], "rotation": [0, 215, 0]}
  ]
})";

struct Picture {
    int w = 0, h = 0;
    std::vector<float> rgba; // premultiplied, 0..1
};

// Coverage from the frames over black and over white; colour from the one over black, which is
// the colour already multiplied by its coverage.
Picture matte(const std::vector<uint8_t>& black, const std::vector<uint8_t>& white, int w, int h) {
    Picture p{w, h, std::vector<float>(size_t(w) * h * 4)};
    for (size_t i = 0; i < size_t(w) * h; ++i) {
        float diff = 0;
        for (int c = 0; c < 3; ++c)
            diff += float(white[i * 4 + c] - black[i * 4 + c]) / 255.0f;
        const float a = std::clamp(1.0f - diff / 3.0f, 0.0f, 1.0f);
        for (int c = 0; c < 3; ++c)
            p.rgba[i * 4 + c] = std::min(float(black[i * 4 + c]) / 255.0f, a);
        p.rgba[i * 4 + 3] = a;
    }
    return p;
}

// The smallest square around what is covered, with a margin of `margin` of its side.
void coveredSquare(const Picture& p, double margin, double& x0, double& y0, double& side) {
    int minX = p.w, minY = p.h, maxX = -1, maxY = -1;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            if (p.rgba[(size_t(y) * p.w + x) * 4 + 3] > 0.02f) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    const double w = maxX - minX + 1, h = maxY - minY + 1;
    side = std::max(w, h) * (1 + 2 * margin);
    x0 = minX + w / 2 - side / 2;
    y0 = minY + h / 2 - side / 2;
}

// Averages the square (x0, y0, side) of `p` into n x n pixels, each weighted by how much of the
// source pixel it covers; outside `p` counts as clear.
std::vector<uint8_t> shrink(const Picture& p, double x0, double y0, double side, int n) {
    std::vector<uint8_t> out(size_t(n) * n * 4);
    const double step = side / n;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const double ax = x0 + i * step, bx = ax + step, ay = y0 + j * step, by = ay + step;
            double sum[4] = {}, area = 0;
            for (int y = int(std::floor(ay)); y < int(std::ceil(by)); ++y)
                for (int x = int(std::floor(ax)); x < int(std::ceil(bx)); ++x) {
                    const double wgt = (std::min<double>(bx, x + 1) - std::max<double>(ax, x)) *
                                       (std::min<double>(by, y + 1) - std::max<double>(ay, y));
                    area += wgt;
                    if (x < 0 || y < 0 || x >= p.w || y >= p.h) continue;
                    for (int c = 0; c < 4; ++c)
                        sum[c] += wgt * p.rgba[(size_t(y) * p.w + x) * 4 + c];
                }
            const double a = sum[3] / area;
            uint8_t* px = &out[(size_t(j) * n + i) * 4];
            for (int c = 0; c < 3; ++c)
                px[c] = uint8_t(std::lround(a > 0 ? std::clamp(sum[c] / sum[3], 0.0, 1.0) * 255 : 0));
            px[3] = uint8_t(std::lround(std::clamp(a, 0.0, 1.0) * 255));
        }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vellaria-icons OUTDIR\n");
        return 2;
    }
    const fs::path outDir = argv[1];
    std::error_code ec;
    const fs::path work = fs::temp_directory_path() / ("vellaria-icons-" + std::to_string(::getpid()));
    fs::create_directories(work / "scenes", ec);
    fs::create_directory_symlink(fs::path(VELLARIA_ASSETS_DIR) / "scenes" / "prefabs",
                                 work / "scenes" / "prefabs", ec);
    std::ofstream(work / "project.json") << R"({"version": 1, "scenes": ["Icon"]})";
    std::ofstream(work / "scenes" / "Icon.json") << kScene;

    engine::GlWindow::useOffscreenWithoutDisplay();
    engine::WindowOptions wo;
    wo.width = wo.height = 256;
    wo.hidden = true;
    wo.vsync = "off";
    engine::GlWindow window;
    std::string error;
    if (!window.open(wo, error)) {
        std::fprintf(stderr, "vellaria-icons: %s\n", error.c_str());
        return 1;
    }
    int rc = 0;
    try {
        engine::Runtime::Options ro;
        ro.assetsDir = work.string();
        ro.prefsFile = (work / "prefs.json").string();
        ro.scenarioMode = true;
        engine::Runtime rt(ro);
        rt.loadNow("Icon");
        engine::RenderLists lists;
        lists.rebuild(*rt.activeScene(), rt.survivors());
        engine::SceneRenderer renderer(window.gles());
        renderer.lighting().fogDensity = 0;
        engine::RenderTarget target(kRender, kRender);
        std::vector<uint8_t> frames[2];
        for (int k = 0; k < 2; ++k) {
            const float sky = float(k);
            renderer.lighting().zenith = renderer.lighting().horizon = {sky, sky, sky};
            target.bind();
            renderer.render(lists, kRender, kRender);
            engine::RenderTarget::unbind();
            target.read(frames[k]);
        }
        const Picture pic = matte(frames[0], frames[1], kRender, kRender);
        double x0 = 0, y0 = 0, side = 0;
        coveredSquare(pic, 0.03, x0, y0, side);
        for (int n : kSizes) {
            const fs::path dir = outDir / (std::to_string(n) + "x" + std::to_string(n)) / "apps";
            fs::create_directories(dir);
            const fs::path file = dir / (VELLARIA_APP_ID ".png");
            if (!engine::writePng(file.string(), n, n, shrink(pic, x0, y0, side, n))) {
                std::fprintf(stderr, "vellaria-icons: cannot write %s\n", file.c_str());
                rc = 1;
            } else {
                std::printf("%s\n", file.c_str());
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vellaria-icons: %s\n", e.what());
        rc = 1;
    }
    fs::remove_all(work, ec);
    return rc;
}
