// The player's files in the browser: the store (prefs.json) and the settings (settings.json) live
// in a folder kept in the browser's IndexedDB, so they survive a reload. The files are read and
// written by the same code as on the desktop (atomic writes, a bad file set aside); this only
// carries the folder to IndexedDB and back.
//
// At start the folder is filled from IndexedDB before the game reads anything. After each frame
// that wrote one of the files (the runtime saves the store at the end of such a frame), the folder
// is written to IndexedDB at once; a write already on its way is followed by one more, so the
// last state always lands. The page also writes when it is hidden or left.
//
// As on the desktop, one copy of the game at a time keeps the saved game: the first tab holds a
// lock (the browser's Web Locks) while it lives; a second tab of the same site reads the saved
// game but never writes it back, so it cannot put older progress over the first tab's.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace web {

// Where the folder is mounted; XDG_DATA_HOME and XDG_CONFIG_HOME point below it.
constexpr const char* kStoreRoot = "/vellaria";

// Mounts the folder, points the XDG variables into it and fills it from IndexedDB; calls `ready`
// (from the browser's event loop) once the files are in place.
void openStore(void (*ready)());

// Starts a write to IndexedDB (queued behind one in flight); nothing in a tab that does not hold
// the saved game.
void flushStore();
// True when another tab holds the saved game (known once `ready` was called).
bool storeHeldElsewhere();

// Watches files for a write (a new file put in place by an atomic rename, or a changed size or
// time) and flushes the store when one changed.
class StoreWatch {
public:
    void watch(const std::string& path);
    // True when a watched file changed since the last call; flushes the store then.
    bool flushIfChanged();

private:
    struct Seen {
        std::string path;
        ino_t ino = 0;
        off_t size = -1;
        long long mtimeNs = -1;
    };
    std::vector<Seen> m_files;
    static Seen look(const std::string& path);
};

} // namespace web
