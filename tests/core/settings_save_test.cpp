// The player's settings as the settings screen changes them: each change checked like the file's
// reading, the file written back with what differs from the built-in values, and read again.
#include "engine/core/settings.hpp"
#include "engine/core/temp_folder.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using engine::Settings;

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(SettingsSave, ChangesRoundTripThroughTheFileAndOnlyChangesAreWritten) {
    engine::TempFolder dir("vellaria-settings");
    ASSERT_TRUE(dir.ok());
    const std::string file = dir.path() + "/sub/settings.json"; // the folder is made on saving
    Settings s;
    s.setFile(file);
    for (auto [key, value] : {std::pair{"window.fullscreen", "true"},
                              {"vsync", "adaptive"},
                              {"display.fpsCap", "60"},
                              {"render.scale", "70"},
                              {"audio.master", "35"},
                              {"camera.view", "cab"},
                              {"keys.throttle", "Left Shift"},
                              {"ui.textScale", "130"},
                              {"ui.colourBlind", "true"},
                              {"controls.padDeadZone", "25"}})
        EXPECT_TRUE(s.change(key, value)) << key;
    std::string err;
    ASSERT_TRUE(s.save(err)) << err;
    const std::string text = readAll(file);
    EXPECT_NE(text.find("\"audio.master\": 35"), std::string::npos) << text;
    EXPECT_NE(text.find("\"window.fullscreen\": true"), std::string::npos) << text;
    // Untouched values are left out, so later built-in values reach the player.
    EXPECT_EQ(text.find("window.width"), std::string::npos) << text;
    EXPECT_EQ(text.find("audio.effects"), std::string::npos) << text;

    Settings back;
    EXPECT_EQ(back.loadFile(file), "") << "the written file reads without a warning";
    for (const auto& [key, value] : s.all())
        EXPECT_EQ(back.getText(key), value) << key;

    // A value put back to its built-in one drops out of the file again.
    EXPECT_TRUE(s.change("audio.master", "70"));
    ASSERT_TRUE(s.save(err)) << err;
    EXPECT_EQ(readAll(file).find("audio.master"), std::string::npos);
}

TEST(SettingsSave, ARefusedChangeNamesTheFaultAndChangesNothing) {
    struct Case {
        const char* key;
        const char* value;
        const char* fault; // a part of the message
    } cases[] = {
        {"audio.master", "101", "out of range (0 to 100)"},
        {"audio.master", "-1", "out of range"},
        {"audio.master", "loud", "expected a whole number"},
        {"ui.textScale", "79", "out of range (80 to 150)"},
        {"display.fpsCap", "241", "out of range (0 to 240)"},
        {"controls.keySteering", "20", "out of range (25 to 200)"},
        {"camera.view", "behind", "expected one of near, far, cab, above"},
        {"vsync", "sometimes", "expected one of off, on, adaptive"},
        {"window.fullscreen", "yes", "expected true or false"},
        {"keys.brake", "Return", "is not a key a control can take"},
        {"keys.left", "Left", "is not a key a control can take"},
        {"keys.left", "ab", "is not a key a control can take"},
        {"no.such", "1", "unknown setting"},
    };
    for (const Case& c : cases) {
        Settings s;
        const std::string before = s.getText(c.key);
        const std::string fault = s.check(c.key, c.value);
        EXPECT_NE(fault.find(c.fault), std::string::npos) << c.key << "=" << c.value << ": " << fault;
        EXPECT_FALSE(s.change(c.key, c.value)) << c.key << "=" << c.value;
        EXPECT_EQ(s.getText(c.key), before) << c.key;
    }
    // The keys a control can take.
    Settings s;
    for (const char* k : {"Q", "7", "Space", "Right Ctrl", "Left Alt"})
        EXPECT_TRUE(s.change("keys.cruise", k)) << k;
}

TEST(SettingsSave, ABadKeyInTheFileKeepsItsBinding) {
    Settings s;
    std::string w = s.loadText(R"({"keys": {"throttle": "Up", "reverse": "X"}})", "settings.json");
    EXPECT_NE(w.find("settings.json: /keys/throttle: \"Up\" is not a key a control can take"),
              std::string::npos)
        << w;
    EXPECT_EQ(s.getText("keys.throttle"), "W");
    EXPECT_EQ(s.getText("keys.reverse"), "X");
}

TEST(SettingsSave, WithoutAFileNothingIsWrittenAndAnUnwritableFileIsAFault) {
    Settings s;
    std::string err;
    EXPECT_TRUE(s.save(err)); // the scenario runner's and the tests' settings stay in memory
    engine::TempFolder dir("vellaria-settings");
    ASSERT_TRUE(dir.ok());
    { std::ofstream(dir.path() + "/file") << "x"; }
    s.setFile(dir.path() + "/file/settings.json"); // a file where the folder should be
    s.change("audio.master", "10");
    EXPECT_FALSE(s.save(err));
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(s.getInt("audio.master"), 10); // kept in memory for this run
}

} // namespace
