/*
 * Checks that controller mappings from a player's gamecontrollerdb.txt reach SDL, that one from
 * the environment outranks the file's for the same pad, and that a bad line yields a warning
 * instead of stopping the load. The variable has to be set before SDL's controller subsystem
 * starts, and the file is loaded after that; the results are then read back from SDL by GUID.
 */
#include "app/desktop/controller_db.hpp"

#include "tests/support/temp_dir.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <string>

namespace {

const char* kPadA = "03000000aa0000000100000000000000";
const char* kPadB = "03000000bb0000000100000000000000";
const char* kPadC = "03000000cc0000000100000000000000";

// Gives the second comma-separated field, so "GUID,Pad A,a:b0" yields "Pad A", and "" when SDL
// knows no mapping. SDL's string is copied first because it must be released with SDL_free.
std::string mappingName(const char* guid) {
    char* m = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
    if (!m) return "";
    std::string s(m);
    SDL_free(m);
    return s.substr(s.find(',') + 1, s.find(',', s.find(',') + 1) - s.find(',') - 1);
}

TEST(ControllerDb, FileMappingsAddToSdlsAndTheEnvironmentStaysOnTop) {
    // SDL reads the variable when its controller subsystem starts.
    const std::string env = std::string(kPadB) + ",Pad B from the environment,a:b0,b:b1,";
    ::setenv("SDL_GAMECONTROLLERCONFIG", env.c_str(), 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();

    TempDir t;
    TempDir::write(t.file("gamecontrollerdb.txt"),
                   std::string("# the player's own pads\n\n") + kPadA + ",Pad A,a:b0,b:b1,platform:Linux,\n" +
                       kPadB + ",Pad B from the file,a:b0,b:b1,platform:Linux,\n" + "not a mapping\n" +
                       kPadC + ",Pad C elsewhere,a:b0,platform:Windows,\r\n");
    std::vector<std::string> warnings;
    const std::string line = loadControllerMappings(t.path(), warnings);
    // Pads A and B count, even though B's name from the environment stays in force.
    EXPECT_EQ(line, "game controllers: 2 mappings from " + t.file("gamecontrollerdb.txt"));
    EXPECT_EQ(mappingName(kPadA), "Pad A");
    EXPECT_EQ(mappingName(kPadB), "Pad B from the environment");
    EXPECT_EQ(mappingName(kPadC), "") << "a line for another platform is skipped";
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].rfind(t.file("gamecontrollerdb.txt") + ":5: ", 0), 0u) << warnings[0];

    std::vector<std::string> none;
    TempDir empty;
    EXPECT_EQ(loadControllerMappings(empty.path(), none), "") << "no file, nothing to say";
    EXPECT_TRUE(none.empty());
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    ::unsetenv("SDL_GAMECONTROLLERCONFIG");
}

} // namespace
