// Shared pieces of the rendering tests: the fixture assets, one GL window for the whole run
// (offscreen driver when there is no display) and pixel helpers.
#pragma once

#include "engine/core/runtime.hpp"
#include "engine/render/gl_window.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace rendertest {

inline std::string fixtureAssets() {
    return std::string(VELLARIA_TESTS_DIR) + "/render/assets";
}
std::string tempDir();

// A runtime on the fixture assets with a store in a temporary folder.
std::unique_ptr<engine::Runtime> makeRuntime(const std::string& assets = fixtureAssets());

// The process's GL window, or null with the reason when no context can be made.
engine::GlWindow* glWindow(std::string& why);

#define REQUIRE_GL()                                                                                         \
    do {                                                                                                     \
        std::string why_;                                                                                    \
        if (!rendertest::glWindow(why_)) GTEST_SKIP() << "no OpenGL context: " << why_;                      \
    } while (0)

struct Rgb {
    double r = 0, g = 0, b = 0;
    double luma() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
};

struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba; // rows from the top
    // Mean colour of the square of half-size `radius` around pixel (x, y), clipped to the image.
    Rgb mean(int x, int y, int radius = 3) const;
};

// Reads a PNG file (empty image when it cannot be read).
Image readPng(const std::string& path);

} // namespace rendertest

namespace rendertest {
// With VELLARIA_TEST_IMAGES set to a folder, keeps a test's picture there as NAME.png.
void keep(const Image& img, const std::string& name);
} // namespace rendertest
