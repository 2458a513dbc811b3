// The persistent preference store: ints and texts by key.
//
// One readable JSON file (default: $XDG_DATA_HOME/vellaria/prefs.json, else
// ~/.local/share/vellaria/prefs.json). An absent int reads 0. The runtime saves at the end of every
// frame that changed the store and at a normal end, so an abrupt end loses nothing written in an
// earlier frame; save() saves at once.
//
// How the file is kept safe:
// - One game at a time: the running game holds an exclusive lock on NAME.lock beside the file. A
//   second copy started on the same store reads it, says that the game is already running, and
//   never writes it (so neither copy's progress is wiped by the other).
// - Writes are atomic: a temporary file made afresh under a unique name beside it (never one that
//   is there, never through a symbolic link) is written and flushed to disk, renamed over the old
//   one, and the folder is flushed. Temporary files a killed game left are removed at the next
//   start.
// - The last three stores are kept as NAME.backup-1 (the newest) to NAME.backup-3.
// - A file that cannot be used (unreadable, not a regular file, over 1 MB, not JSON, a wrong
//   value) is kept beside it as NAME.corrupt-N and the store starts from the newest good backup,
//   with every well-formed key of the bad file laid over it (a bad value loses that key only).
// - A store given as a symbolic link stays one: its target is read and replaced.
// The player is told in words what happened (notices()); the same texts go to the debug log.
#pragma once

#include "engine/core/notice.hpp"

#include <map>
#include <string>
#include <vector>

namespace engine {

class Prefs {
public:
    explicit Prefs(std::string file);
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;
    static std::string defaultFile();

    static constexpr int kBackups = 3;
    // NAME.backup-N, 1 the newest.
    static std::string backupFile(const std::string& file, int n);
    static std::string lockFile(const std::string& file);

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
    // What went wrong while loading, for people and tests ("" when nothing): names the file, the
    // place and the fault, and where a bad file was kept.
    const std::string& loadWarning() const { return m_warning; }
    // Another copy of the game holds this store: it was read, and nothing is written to it.
    bool heldElsewhere() const { return m_heldElsewhere; }
    // Texts for the player, each handed out once: the store was damaged and what was kept, it
    // cannot be saved (an error), it is saved again (good news), another copy holds it.
    std::vector<std::string> takeNotices();
    // The same with how each reads.
    std::vector<Notice> takeKindedNotices();

    // "int" or "text" entries, for dump and tests.
    const std::map<std::string, int>& ints() const { return m_ints; }
    const std::map<std::string, std::string>& texts() const { return m_texts; }

    // What a store file's text holds: every well-formed entry, and a fault for each that is not
    // ("/ints/SoundOn: expected a whole number, got 1.5"). `readable` is false when nothing of it
    // could be used (it does not parse, its top is not an object, its version is unknown).
    struct Contents {
        std::map<std::string, int> ints;
        std::map<std::string, std::string> texts;
        std::vector<std::string> faults;
        bool readable = false;
        bool clean() const { return readable && faults.empty(); }
    };
    static Contents decode(const std::string& text);
    // The file's text for these entries, as save() writes it.
    static std::string encode(const std::map<std::string, int>& ints,
                              const std::map<std::string, std::string>& texts);
    // Removes every entry (a progress import replaces the whole store).
    void clear();

private:
    void load();
    bool lock();
    void removeLeftovers();
    void recover(const std::string& fault, const Contents* salvaged);
    void rotateBackups();
    void notice(const std::string& text, NoticeKind kind = NoticeKind::Warning);

    std::string m_file; // as given
    std::string m_path; // where it is read and written (a symbolic link's target)
    std::map<std::string, int> m_ints;
    std::map<std::string, std::string> m_texts;
    bool m_dirty = false;
    std::string m_warning;
    std::vector<Notice> m_notices;
    std::string m_saveError; // last save failure, told once per distinct fault
    bool m_blocked = false;  // nothing is written in this run (a bad file stuck, another copy)
    bool m_heldElsewhere = false;
    int m_lockFd = -1;
    std::string m_onDisk; // the text of the file as last read or written, for backups
};

} // namespace engine
