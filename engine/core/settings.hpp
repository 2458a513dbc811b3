// Player settings: one JSON file under $XDG_CONFIG_HOME/vellaria/settings.json (else
// ~/.config/vellaria/settings.json). Values absent or unreadable keep their built-in defaults;
// every value of the wrong kind or out of range, and every unknown key, gets a warning naming the
// file, the place and the fault. Page addresses are the keys "page.NAME", which game modules add
// with their built-in addresses as they start; the file's address must be one the browser opens.
// The scenario runner uses the built-in defaults only.
#pragma once

#include <map>
#include <string>

namespace engine {

class Settings {
public:
    Settings(); // built-in defaults
    static std::string defaultFile();
    // Reads the file over the defaults; returns warnings, one a line ("" when none).
    std::string loadFile(const std::string& path);
    // The same for a file's text already read (`path` names it in the warnings).
    std::string loadText(const std::string& text, const std::string& path);
    static constexpr const char* kPagePrefix = "page.";

    std::string getText(const std::string& key) const;
    int getInt(const std::string& key) const;
    bool getBool(const std::string& key) const;
    void set(const std::string& key, const std::string& value);
    // Game modules add their own defaults (page addresses) at start-up.
    void addDefault(const std::string& key, const std::string& value);
    const std::map<std::string, std::string>& all() const { return m_values; }

private:
    std::map<std::string, std::string> m_values;
};

} // namespace engine
