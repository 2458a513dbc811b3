// The program's window side seen from outside: screenshots through both GL flavours, the
// message without a display, refused command lines.
#include "engine/render/view_math.hpp"

#include "tests/render/render_test_support.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>

namespace {

// A code of -1 means that the command could not be started or did not exit normally, so it matches
// none of the exit codes the tests expect.
struct Outcome {
    int code = -1;
    std::string output; // stdout and stderr
};

Outcome run(const std::string& args, const std::string& env = "") {
    // The shell splits this line, so `env` may be variable settings or a whole `env -u ...`
    // prefix. popen reads only stdout; 2>&1 brings the error messages into the same text.
    std::string cmd = env + " " + std::string(VELLARIA_BINARY) + " " + args + " 2>&1";
    Outcome r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf{};
    // Reads to the end before pclose: closing early could stop a program that is still writing.
    while (fgets(buf.data(), int(buf.size()), p))
        r.output += buf.data();
    // pclose returns a wait status, not the exit code. WEXITSTATUS has a meaning only after a
    // normal exit, hence the check first.
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

bool looksRed(const rendertest::Rgb& c) {
    return c.r > 140 && c.g < 90 && c.b < 90;
}

// Where the fixture's camera (at 0, 6, -14, pitched 19.65 degrees down, 60 degrees) sees a point
// in a 1280 x 720 picture.
std::pair<int, int> fixturePixel(const engine::Vec3& p) {
    engine::Quat q = engine::Quat::euler(19.65f, 0, 0);
    // The matrices are stored by column, so x takes m[0], m[4], m[8] and m[12]. The depth row is
    // left out because only the place in the picture matters.
    engine::Mat4 vp = engine::Mat4::perspective(60 * 3.14159265f / 180, 1280.0f / 720, 0.3f, 400) *
                      engine::view::lookAlong({0, 6, -14}, q.forward(), q.up());
    float x = vp.m[0] * p.x + vp.m[4] * p.y + vp.m[8] * p.z + vp.m[12];
    float y = vp.m[1] * p.x + vp.m[5] * p.y + vp.m[9] * p.z + vp.m[13];
    float w = vp.m[3] * p.x + vp.m[7] * p.y + vp.m[11] * p.z + vp.m[15];
    // Dividing by w gives -1 to 1 across the picture. Rows count down from the top, so y is turned
    // over: y / w = 0.5 gives (1 - 0.75) * 720 = row 180. The point must lie in front of the
    // camera.
    return {int((x / w * 0.5f + 0.5f) * 1280), int((1 - (y / w * 0.5f + 0.5f)) * 720)};
}

// A context is needed to draw; the tests below skip when this process could not make one.
class DesktopCliTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { REQUIRE_GL(); }
};

TEST_P(DesktopCliTest, ScreenshotOfASceneShowsItsObjectAndSky) {
    std::string png = rendertest::tempDir() + "/shot.png";
    Outcome r = run(std::string("--screenshot ") + png + " --scene RenderFixture --after 0.2 --assets " +
                    rendertest::fixtureAssets() + " " + GetParam());
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("wrote " + png), std::string::npos) << r.output;
    rendertest::Image img = rendertest::readPng(png);
    ASSERT_EQ(img.w, 1280);
    ASSERT_EQ(img.h, 720);
    EXPECT_TRUE(looksRed(img.mean(640, 360, 8)));
    // Row 6 is close to the top edge, above the objects, where the sky must be more blue than red.
    rendertest::Rgb sky = img.mean(640, 6, 4);
    EXPECT_GT(sky.b, sky.r);
}

TEST_P(DesktopCliTest, ScreenshotAfterAScenarioShowsWhatTheScenarioLeft) {
    std::string png = rendertest::tempDir() + "/scenario.png";
    Outcome r = run(std::string("--screenshot ") + png + " --scenario " + rendertest::fixtureAssets() +
                    "/shot.scn --after 0.1 --assets " + rendertest::fixtureAssets() + " " + GetParam());
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("1 passed, 0 failed"), std::string::npos) << r.output;
    rendertest::Image img = rendertest::readPng(png);
    ASSERT_EQ(img.w, 1280);
    EXPECT_TRUE(looksRed(img.mean(640, 360, 8)));
    // The scenario switched the grey pillar off: ground shows where it stood.
    auto [px, py] = fixturePixel({-6, 4, 4});
    rendertest::Rgb there = img.mean(px, py, 3);
    // Grey has nearly equal green and blue, so a green lead of more than 25 cannot come from the
    // pillar.
    EXPECT_GT(there.g - there.b, 25) << "pillar still drawn: " << there.r << "," << there.g << "," << there.b;
}

TEST_P(DesktopCliTest, ScreenshotTakesTheSizeAsked) {
    std::string png = rendertest::tempDir() + "/sized.png";
    Outcome r = run(std::string("--screenshot ") + png +
                    " --size 1024x768 --scene RenderFixture --after 0.2 --assets " +
                    rendertest::fixtureAssets() + " " + GetParam());
    ASSERT_EQ(r.code, 0) << r.output;
    rendertest::Image img = rendertest::readPng(png);
    ASSERT_EQ(img.w, 1024);
    ASSERT_EQ(img.h, 768);
    // 512, 384 is the middle of the larger-than-square 1024 x 768 picture, so the object must stay
    // centred when the shape changes too.
    EXPECT_TRUE(looksRed(img.mean(512, 384, 8)));
}

// Runs the suite twice, the empty value adding no option. The names are spelled out because a test
// name may not be empty or contain dashes.
INSTANTIATE_TEST_SUITE_P(GlAndGles, DesktopCliTest, ::testing::Values("", "--gles"), [](const auto& info) {
    return std::string(info.param).empty() ? "Gl33" : "Gles30";
});

TEST(DesktopCli, WithoutADisplayThePlayerIsToldAboutHeadless) {
    // SDL_VIDEODRIVER is removed as well, since a driver forced there could start without a
    // display. Only the child's environment changes.
    Outcome r = run("", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

TEST(DesktopCli, BadCommandLinesAreRefusedWithTheReason) {
    struct Case {
        const char* args;
        const char* says;
    };
    // The refusals cover bad values, options that exclude one another, unknown options and missing
    // values. "1280x720x3" begins with a valid size, so leftover text must be refused too.
    const Case cases[] = {
        {"--screenshot /tmp/x.png --after soon", "--after: 'soon'"},
        {"--screenshot /tmp/x.png --level 16", "--level: '16'"},
        {"--screenshot /tmp/x.png --level 2 --scene Main", "at most one"},
        {"--bogus", "unknown option '--bogus'"},
        {"--screenshot", "--screenshot needs a file"},
        {"--screenshot /tmp/x.png --size 100x100", "--size: '100x100'"},
        {"--screenshot /tmp/x.png --size 1280x720x3", "--size: '1280x720x3'"},
        {"--screenshot /tmp/x.png --level 1 --mode fast", "--mode: 'fast'"},
    };
    for (const Case& c : cases) {
        Outcome r = run(c.args);
        // Code 2 marks a refused command line; a well-formed one that fails later, such as a
        // missing scene, ends with 1.
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
}

TEST(DesktopCli, ALevelScreenshotStoresThePlayModeAsked) {
    std::string why;
    // This is a plain TEST without the fixture's check, so it looks for a context itself.
    if (!rendertest::glWindow(why)) GTEST_SKIP() << "no OpenGL context: " << why;
    for (const auto& [mode, simul] :
         {std::pair{"arcade", "\"Simul\": 0"}, std::pair{"simulation", "\"Simul\": 1"}}) {
        // A store per mode keeps the second run from reading what the first one saved.
        std::string prefs = rendertest::tempDir() + "/mode-" + mode + ".json";
        Outcome r = run("--screenshot " + rendertest::tempDir() + "/mode.png --after 0 --level 1 --mode " +
                        mode + " --prefs " + prefs);
        ASSERT_EQ(r.code, 0) << r.output;
        FILE* f = std::fopen(prefs.c_str(), "r");
        ASSERT_NE(f, nullptr) << prefs;
        std::string text;
        std::array<char, 512> buf{};
        while (size_t n = std::fread(buf.data(), 1, buf.size(), f))
            text.append(buf.data(), n);
        std::fclose(f);
        EXPECT_NE(text.find(simul), std::string::npos) << mode << ":\n" << text;
    }
}

TEST(DesktopCli, AScreenshotOfAMissingSceneNamesTheFile) {
    std::string why;
    if (!rendertest::glWindow(why)) GTEST_SKIP() << "no OpenGL context: " << why;
    Outcome r =
        run("--screenshot /tmp/never.png --scene NoSuchScene --assets " + rendertest::fixtureAssets());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.output.find("NoSuchScene"), std::string::npos) << r.output;
}

} // namespace
