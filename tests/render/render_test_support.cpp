/*
 * Gives the rendering tests their runtimes, a shared GL window and simple picture handling. A
 * runtime takes its preferences file from a newly made temporary folder, so tests do not see each
 * other's stored settings. Pictures are held as four bytes per pixel, whether read from a PNG or
 * drawn by a test, and are sampled by averaging small squares.
 */
#include "tests/render/render_test_support.hpp"

#include "engine/core/log.hpp"
#include "engine/core/temp_folder.hpp"

#include "tests/support/gl_window.hpp"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <stdexcept>
#include <unistd.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace rendertest {

std::string tempDir() {
    // Each a fresh folder, kept until the test program ends.
    static std::deque<engine::TempFolder> folders;
    // A deque leaves existing elements in place when it grows, so earlier folders are neither
    // moved nor destroyed.
    folders.emplace_back("vellaria-render-test");
    if (!folders.back().ok())
        throw std::runtime_error("cannot make a temporary folder: " + folders.back().error());
    return folders.back().path();
}

std::unique_ptr<engine::Runtime> makeRuntime(const std::string& assets) {
    engine::Runtime::Options o;
    o.assetsDir = assets;
    o.prefsFile = tempDir() + "/prefs.json";
    o.scenarioMode = true;
    auto rt = std::make_unique<engine::Runtime>(o);
    rt->log().quiet = true;
    return rt;
}

engine::GlWindow* glWindow(std::string& why) {
    return testsupport::testGlWindow(why, {320, 180, true});
}

Rgb Image::mean(int x, int y, int radius) const {
    Rgb sum;
    int n = 0;
    // Clipping the bounds shrinks the sample at the edges: radius 1 at pixel (0, 0) covers 2 by 2
    // pixels, not 3 by 3.
    for (int yy = std::max(0, y - radius); yy <= std::min(h - 1, y + radius); ++yy)
        for (int xx = std::max(0, x - radius); xx <= std::min(w - 1, x + radius); ++xx) {
            const uint8_t* p = &rgba[(size_t(yy) * w + xx) * 4];
            sum.r += p[0];
            sum.g += p[1];
            sum.b += p[2];
            ++n;
        }
    // A square wholly outside the picture has no pixels; the sum then stays black instead of being
    // divided by zero.
    if (n) {
        sum.r /= n;
        sum.g /= n;
        sum.b /= n;
    }
    return sum;
}

Image readPng(const std::string& path) {
    Image img;
    int comp = 0;
    // Asking for 4 channels makes the buffer RGBA whatever the file holds; comp receives the
    // file's own channel count.
    unsigned char* data = stbi_load(path.c_str(), &img.w, &img.h, &comp, 4);
    if (!data) return {};
    img.rgba.assign(data, data + size_t(img.w) * img.h * 4);
    stbi_image_free(data);
    return img;
}

} // namespace rendertest

namespace rendertest {
void keep(const Image& img, const std::string& name) {
    const char* dir = std::getenv("VELLARIA_TEST_IMAGES");
    // Does nothing when the variable is unset or empty.
    if (dir && *dir) engine::writePng(std::string(dir) + "/" + name + ".png", img.w, img.h, img.rgba);
}
} // namespace rendertest
