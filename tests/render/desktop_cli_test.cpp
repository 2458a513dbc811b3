// The program's window side seen from outside: screenshots through both GL flavours, the
// message without a display, refused command lines.
#include "tests/render/render_test_support.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>

namespace {

// Runs the built program as a separate process and judges it by its exit code, its printed text
// and the picture it writes. Command lines go through a shell, and the result comes back as one
// record that the tests compare. The screenshot tests need a graphics context and are skipped
// without one; the checks of refused options need none. A code of -1 stands for a process that
// could not be started or did not exit normally.
struct Outcome {
    int code = -1;
    std::string output; // stdout and stderr
};

// The env text goes in front of the program in the shell line, so it can hold assignments or a
// whole env command. The two output streams are merged so that messages are found on either.
Outcome run(const std::string& args, const std::string& env = "") {
    std::string cmd = env + " " + std::string(VELLARIA_BINARY) + " " + args + " 2>&1";
    Outcome r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), int(buf.size()), p)) r.output += buf.data();
    int status = pclose(p);
    // A process ended by a signal has no exit code; -1 keeps a crash from passing as one.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Wide limits leave room for lighting and shading to change the exact red.
bool looksRed(const rendertest::Rgb& c) { return c.r > 140 && c.g < 90 && c.b < 90; }

// A context is needed to draw; the tests below skip when this process could not make one.
class DesktopCliTest : public ::testing::TestWithParam<const char*> {
protected:
    // Skipping here, before the body, keeps the test from starting the program at all.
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
    // A small patch near the top edge, well away from the object in the centre, must be more blue
    // than red.
    rendertest::Rgb sky = img.mean(640, 6, 4);
    EXPECT_GT(sky.b, sky.r);
}

// The empty parameter runs the default flavour. It needs a name of its own because a test name
// cannot be empty.
INSTANTIATE_TEST_SUITE_P(GlAndGles, DesktopCliTest, ::testing::Values("", "--gles"),
                         [](const auto& info) { return std::string(info.param).empty() ? "Gl33" : "Gles30"; });

TEST(DesktopCli, WithoutADisplayThePlayerIsToldAboutHeadless) {
    // Unsetting the variables for the child alone leaves the environment of this process as it
    // was.
    Outcome r = run("", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

TEST(DesktopCli, BadCommandLinesAreRefusedWithTheReason) {
    struct Case {
        const char* args;
        const char* says;
    };
    const Case cases[] = {
        {"--screenshot /tmp/x.png --after soon", "--after: 'soon'"},
        {"--screenshot /tmp/x.png --level 16", "--level: '16'"},
        {"--screenshot /tmp/x.png --level 2 --scene Main", "at most one"},
        {"--bogus", "unknown option '--bogus'"},
        {"--screenshot", "--screenshot needs a file"},
    };
    for (const Case& c : cases) {
        Outcome r = run(c.args);
        // Refused command lines end with 2, while a scene that cannot be found ends with 1.
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
}

TEST(DesktopCli, AScreenshotOfAMissingSceneNamesTheFile) {
    std::string why;
    // Without a context the program could fail before it looks for the scene, and the check would
    // judge the wrong error.
    if (!rendertest::glWindow(why)) GTEST_SKIP() << "no OpenGL context: " << why;
    Outcome r = run("--screenshot /tmp/never.png --scene NoSuchScene --assets " + rendertest::fixtureAssets());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.output.find("NoSuchScene"), std::string::npos) << r.output;
}

} // namespace
