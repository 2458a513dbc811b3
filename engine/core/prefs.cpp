/*
 * Keeps named whole numbers and texts in memory and mirrors them in a JSON file. Construction
 * resolves the file, takes an exclusive lock beside it and loads it; setters then change only the
 * maps and mark them dirty, and nothing reaches the disk until save(). A file that cannot be used
 * goes through recover(), which combines the newest good backup with whatever entries could still
 * be read. Once m_blocked is set, the object works from memory alone and save() writes nothing.
 * Messages for the player queue up as notices until someone takes them.
 */
#include "engine/core/prefs.hpp"

#include "engine/core/json_util.hpp"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

using jsonutil::Json;

// File layout:
//   { "version": 1, "ints": { "LevelNumber": 3 }, "texts": { "isFirstPlay": "false" } }

namespace {

// A path without a slash is returned whole.
std::string baseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "a; b; c and 2 more"
std::string listFaults(const std::vector<std::string>& faults, size_t shown) {
    std::string out;
    for (size_t i = 0; i < faults.size() && i < shown; ++i)
        out += (i ? "; " : "") + faults[i];
    // Five faults with shown at 3 end in "and 2 more". The size test also keeps the unsigned
    // subtraction from wrapping when there are fewer faults than shown.
    if (faults.size() > shown) out += " and " + std::to_string(faults.size() - shown) + " more";
    return out;
}

} // namespace

// m_file is the name as configured and appears in messages; m_path is the file that is read,
// locked, renamed and replaced. After a link is resolved, the lock and backups therefore sit
// beside the real file, and two links to one store compete for the same lock.
Prefs::Prefs(std::string file) : m_file(file.empty() ? defaultFile() : std::move(file)) {
    m_path = m_file;
    // A store kept as a symbolic link to a file stays one: the file it names is the store. A link
    // to anything else (a device, a pipe) is a bad store like any other, and only the link itself
    // is ever moved aside.
    struct stat st {
    }, target{};
    if (::lstat(m_file.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::stat(m_file.c_str(), &target) == 0 &&
        S_ISREG(target.st_mode)) {
        // With a null buffer realpath allocates the result, so it must be freed here. If it fails,
        // m_path stays the configured name.
        if (char* real = ::realpath(m_file.c_str(), nullptr)) {
            m_path = real;
            std::free(real);
        }
    }
    load();
}

// Unsaved changes are not written here, so whoever owns the store must call save() first. The lock
// file itself stays on the disk; only the hold on it ends.
Prefs::~Prefs() {
    if (m_lockFd >= 0) ::close(m_lockFd); // the lock goes with it
}

std::string Prefs::defaultFile() {
    std::string base = jsonutil::xdgDir("XDG_DATA_HOME", ".local/share");
    if (base.empty()) base = ".";
    return base + "/vellaria/prefs.json";
}

std::string Prefs::backupFile(const std::string& file, int n) {
    return file + ".backup-" + std::to_string(n);
}

std::string Prefs::lockFile(const std::string& file) {
    return file + ".lock";
}

// Zero stands both for a missing key and for a key that holds a text; hasKey() tells a missing key
// from a stored zero.
int Prefs::getInt(const std::string& key) const {
    auto it = m_ints.find(key);
    return it == m_ints.end() ? 0 : it->second;
}

// A key set here lives in one map only, so a text of the same name is dropped first. Setting the
// value a key already has leaves the dirty flag alone: storing 3 over 3 causes no write, storing 4
// over 3 does.
void Prefs::setInt(const std::string& key, int value) {
    auto t = m_texts.find(key);
    if (t != m_texts.end()) {
        m_texts.erase(t);
        m_dirty = true;
    }
    auto [it, added] = m_ints.try_emplace(key, value);
    if (added || it->second != value) {
        it->second = value;
        m_dirty = true;
    }
}

std::string Prefs::getString(const std::string& key) const {
    auto it = m_texts.find(key);
    return it == m_texts.end() ? std::string() : it->second;
}

// Mirror of setInt(): a number under the same key is removed, and an unchanged text does not mark
// the store dirty.
void Prefs::setString(const std::string& key, const std::string& value) {
    auto i = m_ints.find(key);
    if (i != m_ints.end()) {
        m_ints.erase(i);
        m_dirty = true;
    }
    auto [it, added] = m_texts.try_emplace(key, value);
    if (added || it->second != value) {
        it->second = value;
        m_dirty = true;
    }
}

bool Prefs::hasKey(const std::string& key) const {
    return m_ints.count(key) || m_texts.count(key);
}

// Empties the same queue as takeKindedNotices() and drops the kinds, so each notice reaches only
// the first caller of either method.
std::vector<std::string> Prefs::takeNotices() {
    std::vector<std::string> out;
    for (Notice& n : takeKindedNotices())
        out.push_back(std::move(n.text));
    return out;
}

std::vector<Notice> Prefs::takeKindedNotices() {
    std::vector<Notice> out;
    out.swap(m_notices);
    return out;
}

void Prefs::notice(const std::string& text, NoticeKind kind) {
    m_notices.push_back({text, kind});
}

// ---- the lock -----------------------------------------------------------------------------------

bool Prefs::lock() {
    // Safe to call again, as save() does: a lock already held is kept. On false, m_heldElsewhere
    // tells a store in use by another holder from a lock file that could not be opened or locked
    // for some other reason.
    if (m_lockFd >= 0) return true;
    std::string err;
    jsonutil::makeDirs(jsonutil::folderOf(m_path), err); // a missing folder is made now, or the save says why
    // Close-on-exec matters because a flock lock lasts as long as any copy of the descriptor: a
    // program started from the game would otherwise keep the store locked after the game has
    // ended.
    int fd = ::open(lockFile(m_path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return false;
    // Non-blocking, so a second copy learns at once that the store is taken instead of hanging
    // until the first one quits.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) m_heldElsewhere = true;
        ::close(fd);
        return false;
    }
    m_lockFd = fd;
    return true;
}

// Temporary files of saves that were cut off (a killed game). Only the lock holder saves, so any
// that is there now is nobody's.
void Prefs::removeLeftovers() {
    const std::string dir = jsonutil::folderOf(m_path);
    const std::string stem = jsonutil::tempFileFor(baseName(m_path));
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    // Names are collected first and deleted after the directory is closed, so the listing does not
    // change while it is being read.
    std::vector<std::string> stale;
    while (dirent* e = ::readdir(d))
        if (jsonutil::isTempFileOf(baseName(m_path), e->d_name)) stale.push_back(e->d_name);
    ::closedir(d);
    for (const std::string& name : stale)
        ::unlink((dir + "/" + name).c_str()); // a symbolic link goes, not what it names
}

// ---- reading ------------------------------------------------------------------------------------

Prefs::Contents Prefs::decode(const std::string& text) {
    // Faults come in two grades. One found before readable is set condemns the whole text and is
    // the only fault listed; later ones cost just the entry concerned, and reading goes on.
    Contents c;
    Json doc;
    std::string err;
    if (!jsonutil::parse(text, doc, err)) {
        c.faults.push_back("does not parse (" + err + ")");
        return c;
    }
    if (!doc.is_object()) {
        c.faults.push_back("is not a store file (/: expected an object, got " +
                           std::string(jsonutil::typeName(doc)) + ")");
        return c;
    }
    if (auto v = doc.find("version"); v != doc.end() && *v != 1) {
        c.faults.push_back("has an unknown version (/version: " + jsonutil::brief(*v) + ")");
        return c;
    }
    c.readable = true;
    for (auto& [key, value] : doc.items()) {
        const std::string place = jsonutil::child("", key);
        if (key == "version") continue;
        if (key != "ints" && key != "texts") {
            c.faults.push_back(place + ": unknown entry");
            continue;
        }
        if (!value.is_object()) {
            c.faults.push_back(place + ": expected an object, got " + jsonutil::typeName(value));
            continue;
        }
        for (auto& [k, v] : value.items()) {
            const std::string at = jsonutil::child(place, k);
            if (key == "ints") {
                // Non-negative numbers parse as unsigned and are compared as such, since a huge
                // one would turn negative if read as long long. So 2147483647 fits, 2147483648
                // does not, -5 is checked by the signed branch, and 3.0 is a fault because it is
                // not stored as an integer.
                bool fits = (v.is_number_unsigned() && v.get<unsigned long long>() <= INT_MAX) ||
                            (v.is_number_integer() && !v.is_number_unsigned() &&
                             v.get<long long>() >= INT_MIN && v.get<long long>() <= INT_MAX);
                if (!fits)
                    c.faults.push_back(at + ": expected a whole number, got " + jsonutil::brief(v));
                else
                    c.ints[k] = static_cast<int>(v.get<long long>());
            } else if (!v.is_string()) {
                c.faults.push_back(at + ": expected a text, got " + jsonutil::brief(v));
            } else {
                c.texts[k] = v.get<std::string>();
            }
        }
    }
    return c;
}

void Prefs::load() {
    m_ints.clear();
    m_texts.clear();
    m_warning.clear();
    m_dirty = false;
    // The lock comes before the read, and only its holder may delete temporary files, which could
    // otherwise belong to a save in progress. A lock that fails for another reason does not block
    // saving; save() tries again.
    if (lock()) {
        removeLeftovers();
    } else if (m_heldElsewhere) {
        m_blocked = true;
        notice("Vellaria is already running with this saved progress (" + m_file +
               "). This copy does not save anything: close it and carry on in the other one.");
    }
    std::string text, err;
    int readErrno = 0;
    jsonutil::ReadLimits limits;
    limits.maxBytes = jsonutil::kSmallFileLimit;
    if (!jsonutil::readFile(m_path, text, err, limits, &readErrno)) {
        struct stat st {};
        // Tells a missing store from one that exists but cannot be read. Only the latter goes to
        // recover(); a missing one starts empty without looking at the backups.
        if (::lstat(m_path.c_str(), &st) != 0) {
            // Nothing there to keep: a fresh installation, or a folder on the way is missing.
            if (errno != ENOENT)
                m_warning =
                    "the store " + m_file + " cannot be read (" + err + "); starting with an empty store";
            return;
        }
        recover("cannot be read (" + err + ")", nullptr);
        return;
    }
    Contents c = decode(text);
    if (c.clean()) {
        m_ints = std::move(c.ints);
        m_texts = std::move(c.texts);
        // The exact text is kept because rotateBackups() writes it out as the backup where hard
        // links do not work.
        m_onDisk = std::move(text);
        return;
    }
    if (c.readable)
        recover("is damaged (" + listFaults(c.faults, 8) + ")", &c);
    else
        recover(c.faults.front(), nullptr);
}

// The file cannot be used as it is: keep it aside, start from the newest good backup, and lay what
// was well-formed in it over that.
void Prefs::recover(const std::string& fault, const Contents* salvaged) {
    std::string kept, moveError;
    if (!m_heldElsewhere) {
        struct stat st {};
        // Takes the first unused number: with .corrupt-1 and .corrupt-2 present, the file becomes
        // .corrupt-3. The search matters because rename would silently replace an earlier damaged
        // file. lstat also counts a dangling link as taken.
        for (int n = 1; n < 10000 && kept.empty(); ++n) {
            std::string candidate = m_path + ".corrupt-" + std::to_string(n);
            if (::lstat(candidate.c_str(), &st) != 0) kept = candidate;
        }
        if (kept.empty() || std::rename(m_path.c_str(), kept.c_str()) != 0) {
            moveError = kept.empty() ? "no free name" : std::strerror(errno);
            kept.clear();
        }
    }

    // Number of the backup used, 0 for none. Backups are tried newest first, and one with any
    // fault is passed over whole rather than merged.
    int from = 0;
    for (int n = 1; n <= kBackups && !from; ++n) {
        std::string text, err;
        jsonutil::ReadLimits limits;
        limits.followLink = false;
        if (!jsonutil::readFile(backupFile(m_path, n), text, err, limits)) continue;
        Contents b = decode(text);
        if (!b.clean()) continue;
        m_ints = std::move(b.ints);
        m_texts = std::move(b.texts);
        from = n;
    }
    size_t keys = 0;
    // Salvaged entries are newer than the backup, so they win: LevelNumber 2 in the backup and 3
    // in the damaged file gives 3. Erasing the key from the other map keeps it to one type.
    if (salvaged) {
        for (auto& [k, v] : salvaged->ints) {
            m_texts.erase(k);
            m_ints[k] = v;
            ++keys;
        }
        for (auto& [k, v] : salvaged->texts) {
            m_ints.erase(k);
            m_texts[k] = v;
            ++keys;
        }
    }

    const std::string backup = from ? backupFile(m_path, from) : "";
    std::string start;
    if (from && keys)
        start =
            "started from " + backup + " with the " + std::to_string(keys) + " good entries of it laid over";
    else if (from)
        start = "started from " + backup;
    else if (keys)
        start = "started with the " + std::to_string(keys) + " good entries of it";
    else
        start = "started with an empty store";

    std::string told;
    if (salvaged && salvaged->readable)
        told = "Part of your saved progress was damaged and left out (" + listFaults(salvaged->faults, 3) +
               "). " +
               (from ? "Everything else was kept, over the last good backup." : "Everything else was kept.");
    else
        told = "Your saved progress could not be read (" + fault + "). " +
               (from ? "The game goes on from the last good backup."
                     : "No backup was found, so the game starts afresh.");

    // The maps serve this run only: load() has already blocked saving, and the file belongs to the
    // other copy.
    if (m_heldElsewhere) {
        m_warning = "the store " + m_file + " " + fault +
                    "; left as it is for the copy of the game that holds it; " + start;
        notice(told);
        return;
    }
    // Blocking is what protects the damaged file: the next save would otherwise replace it.
    if (kept.empty()) {
        m_blocked = true;
        m_warning = "the store " + m_file + " " + fault + "; could not move it aside (" + moveError +
                    "), so it is left untouched and nothing will be saved in this run; " + start;
        notice(told + " The damaged file could not be moved aside (" + moveError +
               "), so nothing is saved in this run and the file is left as it is: " + m_file + ".");
        return;
    }
    m_warning = "the store " + m_file + " " + fault + "; kept it as " + kept + " and " + start;
    notice(told + " The damaged file is kept as " + kept + ".");
    // A good store is on the disk again at once, before anything else can go wrong.
    m_dirty = true;
    // The rename left nothing at m_path, so rotateBackups() returns early and the backups keep
    // their numbers. If this write fails, the store stays dirty for a later try.
    save();
}

// ---- writing ------------------------------------------------------------------------------------

// Runs while the old store is still in place, just before the new one replaces it: the old one
// becomes backup 1, backup 1 becomes 2, 2 becomes 3.
void Prefs::rotateBackups() {
    struct stat st {};
    if (::lstat(m_path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return; // nothing to keep
    // Runs from the oldest down so that no backup is overwritten before it has moved on. Renames
    // of backups that do not exist yet simply fail and are ignored.
    for (int n = kBackups - 1; n >= 1; --n)
        std::rename(backupFile(m_path, n).c_str(), backupFile(m_path, n + 1).c_str());
    // The name must be free, since link() refuses an existing one. A hard link keeps the old store
    // at m_path until it is replaced, and it holds the old content only because the new store
    // arrives as a separate file; writing in place would change the backup too.
    const std::string newest = backupFile(m_path, 1);
    ::unlink(newest.c_str());
    if (::link(m_path.c_str(), newest.c_str()) == 0) return;
    // A file system without hard links: write the text as it was last read or written.
    std::string err;
    if (!m_onDisk.empty()) jsonutil::writeFileAtomic(newest, m_onDisk, err);
}

std::string Prefs::encode(const std::map<std::string, int>& ints,
                          const std::map<std::string, std::string>& texts) {
    // Written in a fixed order, version first, so the file reads well.
    nlohmann::ordered_json doc;
    doc["version"] = 1;
    doc["ints"] = nlohmann::ordered_json::object();
    doc["texts"] = nlohmann::ordered_json::object();
    for (auto& [k, v] : ints)
        doc["ints"][k] = v;
    for (auto& [k, v] : texts)
        doc["texts"][k] = v;
    // Texts are written as plain UTF-8. Invalid bytes become the replacement character instead of
    // making dump() throw, so such a text reads back changed.
    return doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

// Emptying an already empty store is no change and causes no write.
void Prefs::clear() {
    if (m_ints.empty() && m_texts.empty()) return;
    m_ints.clear();
    m_texts.clear();
    m_dirty = true;
}

// Does not look at the dirty flag; deciding when to write is up to the caller. A blocked store
// drops the flag, so it does not keep asking to be saved.
void Prefs::save() {
    if (m_blocked) {
        m_dirty = false;
        return;
    }
    // Only a lock held by another copy stops the save. With any other lock failure the write goes
    // ahead and reports its own error.
    if (!lock() && m_heldElsewhere) {
        // Another copy took the store while it could not be locked here (its folder was missing).
        m_blocked = true;
        m_dirty = false;
        notice("Vellaria is already running with this saved progress (" + m_file +
               "). This copy does not save anything from now on.");
        return;
    }
    std::string text = encode(m_ints, m_texts);
    std::string err;
    if (jsonutil::writeFileAtomic(m_path, text, err, [this] { rotateBackups(); })) {
        m_dirty = false;
        m_onDisk = std::move(text);
        // A remembered error means the player was told of a failure, so the recovery is announced
        // once too.
        if (!m_saveError.empty()) notice("Your progress is being saved again.", NoticeKind::Info);
        m_saveError.clear();
        return;
    }
    // Stay dirty so the next frame tries again; say so once per distinct fault.
    if (err != m_saveError) {
        // Fault A on two tries running is told once; A, then B, then A again is told three times.
        m_saveError = err;
        notice("Your progress cannot be saved (" + err +
                   "). The game goes on, but what you do now is not kept until this is put right.",
               NoticeKind::Error);
    }
}

} // namespace engine
