// The persistent preference store: ints and texts by key.
//
// One readable JSON file (default: $XDG_DATA_HOME/vellaria/prefs.json, else
// ~/.local/share/vellaria/prefs.json). An absent int reads 0. Writes are atomic: a temporary file
// beside it is written, flushed to disk, renamed over the old one, and the folder is flushed.
// The runtime saves at the end of every frame that changed the store and at a normal end, so an
// abrupt end loses nothing written in an earlier frame; save() saves at once. A file that cannot
// be read or parsed is kept beside it as NAME.corrupt-N, a warning names both files, and the
// store starts empty.
#pragma once

#include <map>
#include <string>

namespace engine {

class Prefs {
public:
    explicit Prefs(std::string file);
    static std::string defaultFile();

    int getInt(const std::string& key) const;
    void setInt(const std::string& key, int value);
    // Absent text reads "".
    std::string getString(const std::string& key) const;
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    void save();
    bool dirty() const { return m_dirty; }
    void saveIfDirty() {
        if (m_dirty) save();
    }
    const std::string& file() const { return m_file; }
    // Warning produced while loading ("" when none).
    const std::string& loadWarning() const { return m_warning; }

    // "int" or "text" entries, for dump and tests.
    const std::map<std::string, int>& ints() const { return m_ints; }
    const std::map<std::string, std::string>& texts() const { return m_texts; }

private:
    void load();
    void setAside(const std::string& fault);
    std::string m_file;
    std::map<std::string, int> m_ints;
    std::map<std::string, std::string> m_texts;
    bool m_dirty = false;
    std::string m_warning;
    std::string m_saveError; // last save failure, printed once per distinct fault
    bool m_blocked = false;  // a bad file could not be moved aside: never overwrite it
};

} // namespace engine
