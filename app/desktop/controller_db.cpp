/*
 * Hands controller mappings to SDL one line at a time, so a refused line costs one warning and not
 * the rest of the file. The loader reads the whole file into memory first and returns a summary
 * for the caller to log.
 */
#include "app/desktop/controller_db.hpp"

#include <SDL.h>
#include <fstream>
#include <sstream>

ControllerMappings addControllerMappings(const std::string& text, const std::string& source) {
    ControllerMappings out;
    std::istringstream in(text);
    std::string line;
    // Skipped lines are counted too, so the number in a warning matches the line in the file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        // The value starts 9 characters on, past "platform:", and runs to the next comma or the
        // line's end: "platform:Linux," gives "Linux". A line without the field is for every
        // platform.
        if (const size_t p = line.find("platform:"); p != std::string::npos) {
            const size_t from = p + 9, end = line.find(',', from);
            if (line.substr(from, end == std::string::npos ? std::string::npos : end - from) !=
                SDL_GetPlatform())
                continue;
        }
        if (SDL_GameControllerAddMapping(line.c_str()) < 0)
            out.warnings.push_back(source + ":" + std::to_string(number) + ": " + SDL_GetError());
        else
            ++out.accepted;
    }
    return out;
}

std::string loadControllerMappings(const std::string& configDir, std::vector<std::string>& warnings) {
    const std::string file = configDir + "/gamecontrollerdb.txt";
    std::ifstream in(file);
    if (!in) return "";
    std::stringstream text;
    text << in.rdbuf();
    ControllerMappings m = addControllerMappings(text.str(), file);
    warnings.insert(warnings.end(), m.warnings.begin(), m.warnings.end());
    return "game controllers: " + std::to_string(m.accepted) + " mappings from " + file;
}
