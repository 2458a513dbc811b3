#include "engine/core/settings.hpp"

#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Settings;

TEST(Settings, BuiltInDefaults) {
    Settings s;
    EXPECT_EQ(s.getInt("window.width"), 1280);
    EXPECT_EQ(s.getInt("window.height"), 720);
    EXPECT_FALSE(s.getBool("window.fullscreen"));
    EXPECT_EQ(s.getText("vsync"), "on");
    EXPECT_TRUE(s.getBool("pauseWhenUnfocused"));
    EXPECT_EQ(s.getText("no.such.key"), "");
    EXPECT_EQ(s.getInt("vsync"), 0);
}

TEST(Settings, AGoodFileOverridesDefaultsInNestedOrDottedForm) {
    TempDir dir;
    const std::string f = dir.file("settings.json");
    TempDir::write(f, R"({"//": "mine", "window": {"width": 1920, "fullscreen": true}, "window.height": 1080,
                          "vsync": "adaptive", "page.store": "https://example.org/game",
                          "social": {"answer": {"signIn": "none"}}})");
    Settings s;
    EXPECT_EQ(s.loadFile(f), "");
    EXPECT_EQ(s.getInt("window.width"), 1920);
    EXPECT_EQ(s.getInt("window.height"), 1080);
    EXPECT_TRUE(s.getBool("window.fullscreen"));
    EXPECT_EQ(s.getText("vsync"), "adaptive");
    EXPECT_EQ(s.getText("social.answer.signIn"), "none");
    EXPECT_EQ(s.getText("social.answer.report"), "success");
    // A module's key read before the module adds its default keeps the file's value.
    s.addDefault("page.store", "https://default.example/");
    s.addDefault("page.privacy", "https://default.example/privacy");
    EXPECT_EQ(s.getText("page.store"), "https://example.org/game");
    EXPECT_EQ(s.getText("page.privacy"), "https://default.example/privacy");
}

TEST(Settings, AMissingFileIsNoFault) {
    TempDir dir;
    Settings s;
    EXPECT_EQ(s.loadFile(dir.file("absent.json")), "");
    EXPECT_EQ(s.getInt("window.width"), 1280);
}

// Each bad value is named by file, place and fault; it keeps its default, the rest still applies.
TEST(Settings, BadValuesKeepTheirDefaultsAndAreNamed) {
    struct Case {
        const char* json;
        const char* place;
        const char* fault;
        const char* key;
        const char* kept;
    } cases[] = {
        {R"({"window": {"width": "wide"}, "vsync": "off"})", "/window/width", "expected a whole number",
         "window.width", "1280"},
        {R"({"window.width": 1.5, "vsync": "off"})", "/window.width", "expected a whole number",
         "window.width", "1280"},
        {R"({"window": {"fullscreen": 1}, "vsync": "off"})", "/window/fullscreen", "expected true or false",
         "window.fullscreen", "false"},
        {R"({"vsync": "fast", "window": {"width": 800}})", "/vsync", "expected one of off, on, adaptive",
         "vsync", "on"},
        {R"({"vsync": true, "window": {"width": 800}})", "/vsync", "expected a text", "vsync", "on"},
        {R"({"pauseWhenUnfocused": "no", "vsync": "off"})", "/pauseWhenUnfocused", "expected true or false",
         "pauseWhenUnfocused", "true"},
        {R"({"social": {"answer": {"report": "maybe"}}, "vsync": "off"})", "/social/answer/report",
         "expected one of success, failure, none", "social.answer.report", "success"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string f = dir.file("settings.json");
        TempDir::write(f, c.json);
        Settings s;
        std::string w = s.loadFile(f);
        EXPECT_EQ(w.rfind(f + ": " + c.place + ": ", 0), 0u) << w;
        EXPECT_NE(w.find(c.fault), std::string::npos) << w;
        EXPECT_NE(w.find(std::string("using ") + c.kept), std::string::npos) << w;
        EXPECT_EQ(s.getText(c.key), c.kept) << c.json;
        // The good value beside the bad one is taken.
        bool vsyncOff = std::string(c.json).find("\"vsync\": \"off\"") != std::string::npos;
        if (vsyncOff)
            EXPECT_EQ(s.getText("vsync"), "off");
        else
            EXPECT_EQ(s.getInt("window.width"), 800);
    }
}

TEST(Settings, AFileThatCannotBeUsedLeavesEveryDefault) {
    struct Case {
        const char* json;
        const char* place;
    } cases[] = {
        {"{\"window\": {\"width\": 800,}", "line 1, column 26"},
        {"[\"vsync\", \"off\"]", "/"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string f = dir.file("settings.json");
        TempDir::write(f, c.json);
        Settings s;
        std::string w = s.loadFile(f);
        EXPECT_EQ(w.rfind(f + ": " + c.place, 0), 0u) << w;
        EXPECT_NE(w.find("built-in settings"), std::string::npos) << w;
        EXPECT_EQ(s.getInt("window.width"), 1280);
    }
    TempDir dir;
    ASSERT_EQ(::mkdir(dir.file("settings.json").c_str(), 0755), 0);
    Settings s;
    std::string w = s.loadFile(dir.file("settings.json"));
    EXPECT_NE(w.find("cannot be read"), std::string::npos) << w;
}

TEST(Settings, DefaultFileFollowsTheXdgConfigFolder) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const char* oldHome = std::getenv("HOME");
    std::string saved = old ? old : "", savedHome = oldHome ? oldHome : "";
    ::setenv("HOME", "/home/player", 1);
    ::setenv("XDG_CONFIG_HOME", "/xdg/config", 1);
    EXPECT_EQ(Settings::defaultFile(), "/xdg/config/vellaria/settings.json");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(Settings::defaultFile(), "/home/player/.config/vellaria/settings.json");
    if (old) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    if (oldHome)
        ::setenv("HOME", savedHome.c_str(), 1);
    else
        ::unsetenv("HOME");
}

} // namespace
