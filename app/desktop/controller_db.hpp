// Game controller mappings: SDL's own, then the player's gamecontrollerdb.txt in the config folder
// ($XDG_CONFIG_HOME/vellaria/, else ~/.config/vellaria/) when there is one. SDL reads
// SDL_GAMECONTROLLERCONFIG itself when its controller subsystem starts, and a mapping from the
// environment stays above one from the file for the same controller.
//
// The file holds one mapping a line in SDL's form (GUID,name,bindings,...); blank lines and lines
// starting with '#' are skipped, and so are lines for another platform ("platform:Windows,").
#pragma once

#include <string>
#include <vector>

struct ControllerMappings {
    int accepted = 0;                  // mappings SDL took (new or replacing one)
    std::vector<std::string> warnings; // "FILE:LINE: fault" for each line SDL refused
};

// Adds the mappings of `text`, read from `source` (named in the warnings). Needs SDL's game
// controller subsystem started.
ControllerMappings addControllerMappings(const std::string& text, const std::string& source);
// Adds <configDir>/gamecontrollerdb.txt when it exists; the log line to write, "" for no file.
std::string loadControllerMappings(const std::string& configDir, std::vector<std::string>& warnings);
