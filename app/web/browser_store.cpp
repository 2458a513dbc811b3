/*
 * Keeps the saved game in IndexedDB behind a mounted folder. openStore() points the data and
 * config folders there and mounts it; once the lock is settled and the load has ended,
 * vellaria_store_ready() calls the callback. Later writes reach IndexedDB through flushStore(),
 * which StoreWatch calls when a watched file has changed. A tab that finds the lock taken runs on,
 * but its flushes do nothing.
 */
#include "app/web/browser_store.hpp"

#include <cstdlib>
#include <emscripten.h>
#include <string>
#include <sys/stat.h>

namespace {

void (*g_ready)() = nullptr;

// clang-format off
EM_JS(void, vellaria_mount_store, (const char* root), {
    const dir = UTF8ToString(root);
    try { FS.mkdir(dir); } catch (e) { /* already there */ }
    FS.mount(IDBFS, {}, dir);
    const start = function (held) {
        Module.vellariaStoreHeld = held;
        FS.syncfs(true, function (err) {
            if (err) console.warn("vellaria: the saved game could not be read from IndexedDB:", err);
            // Writes when the player leaves: the tab hidden, the page closed or reloaded.
            const leave = function () { if (Module.vellariaFlush) Module.vellariaFlush(); };
            document.addEventListener("visibilitychange", function () { if (document.hidden) leave(); });
            window.addEventListener("pagehide", leave);
            // Reached after a failed read too, so the game still starts.
            Module._vellaria_store_ready();
        });
    };
    // One tab at a time writes the saved game: the lock is held while the page lives.
    if (navigator.locks && navigator.locks.request) {
        navigator.locks.request("vellaria-store", { ifAvailable: true }, function (lock) {
            start(lock !== null);
            // The lock lasts until this promise settles, which it never does, so it goes only with
            // the page.
            if (lock) return new Promise(function () {});
        }).catch(function () { start(true); });
    } else {
        start(true);
    }
});

// Unset reads as 0, so storeHeldElsewhere() answers true until the lock is settled: ask after the
// ready callback.
EM_JS(int, vellaria_store_held, (), { return Module.vellariaStoreHeld ? 1 : 0; });

EM_JS(void, vellaria_flush_store, (), {
    if (!Module.vellariaStoreHeld) return; // another tab holds the saved game
    if (!Module.vellariaFlush) {
        let busy = false, again = false;
        Module.vellariaFlush = function () {
            // Calls during a sync fold into one: three of them just set `again`, and a single sync
            // follows with the latest files.
            if (busy) { again = true; return; }
            busy = true;
            FS.syncfs(false, function (err) {
                busy = false;
                if (err) console.warn("vellaria: the saved game could not be written to IndexedDB:", err);
                Module.vellariaFlushes = (Module.vellariaFlushes || 0) + 1;
                if (again) { again = false; Module.vellariaFlush(); }
            });
        };
    }
    Module.vellariaFlush();
});
// clang-format on

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void vellaria_store_ready() {
    if (g_ready) g_ready();
}

namespace web {

void openStore(void (*ready)()) {
    g_ready = ready;
    const std::string root = kStoreRoot;
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    vellaria_mount_store(kStoreRoot);
}

void flushStore() {
    vellaria_flush_store();
}

bool storeHeldElsewhere() {
    return !vellaria_store_held();
}

StoreWatch::Seen StoreWatch::look(const std::string& path) {
    Seen s;
    s.path = path;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        s.ino = st.st_ino;
        s.size = st.st_size;
        s.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    }
    return s;
}

void StoreWatch::watch(const std::string& path) {
    m_files.push_back(look(path));
}

bool StoreWatch::flushIfChanged() {
    bool changed = false;
    for (Seen& s : m_files) {
        Seen now = look(s.path);
        // The inode can tell a file replaced by a rename from the old one even when size and time
        // agree.
        if (now.ino != s.ino || now.size != s.size || now.mtimeNs != s.mtimeNs) {
            // The loop goes on after a change, so each snapshot is brought up to date and two
            // changed files cost one flush.
            s = now;
            changed = true;
        }
    }
    if (changed) flushStore();
    return changed;
}

} // namespace web
