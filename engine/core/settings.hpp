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
    std::string defaultOf(const std::string& key) const;

    // A player's change (the settings screen): "" when `value` is one the key takes, else the
    // fault, as the file's reading would name it.
    std::string check(const std::string& key, const std::string& value) const;
    // Sets the value when check() finds no fault; false (and nothing changed) otherwise.
    bool change(const std::string& key, const std::string& value);

    // The file that save() writes (loadFile's file, for the desktop program); "" writes none.
    void setFile(const std::string& path) { m_file = path; }
    const std::string& file() const { return m_file; }
    // Writes the values that differ from the built-in ones, atomically. False with the reason
    // when the file cannot be written; the values in memory stay as they are.
    bool save(std::string& err) const;

    static constexpr const char* kKeyPrefix = "keys.";

private:
    std::map<std::string, std::string> m_values;
    std::map<std::string, std::string> m_defaults;
    std::string m_file;
};

} // namespace engine
