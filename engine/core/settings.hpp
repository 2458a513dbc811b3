// Player settings: one JSON file under $XDG_CONFIG_HOME/vellaria/settings.json (else
// ~/.config/vellaria/settings.json). Values absent or unreadable keep their built-in defaults;
// a bad file gets a warning naming the file, the place and the fault. The scenario runner uses the
// built-in defaults only.
#pragma once

#include <map>
#include <string>

namespace engine {

class Settings {
public:
    Settings(); // built-in defaults
    static std::string defaultFile();
    // Reads the file over the defaults; returns warnings ("" when none).
    std::string loadFile(const std::string& path);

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
