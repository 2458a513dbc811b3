/*
 * Copies a progress store to a file, or replaces a store's entries with those of a file.
 * progressRequested() spots either option on the command line; runProgress() then parses it in
 * full and calls one of the two copy functions. The import goes through its checks in order, the
 * file first, then the store, then the backup, so that the store's entries are replaced only when
 * all of them have passed.
 */
#include "app/progress.hpp"

#include "app/args.hpp"
#include "engine/core/json_util.hpp"
#include "engine/core/prefs.hpp"

#include <cstdio>
#include <string>

namespace {

const char* kProgressUsage =
    "usage: vellaria --export-progress FILE | --import-progress FILE [--prefs STORE]\n"
    "  copies the progress in the store (default: the player's own) to FILE, or\n"
    "  replaces it with the progress in FILE, keeping the old as STORE.before-import\n";

// Returns 2, the code for a bad command line, so that runProgress() can return its result
// directly.
int progressError(const std::string& what) {
    std::fprintf(stderr, "vellaria: %s\n%s", what.c_str(), kProgressUsage);
    return 2;
}

// Counts numbers and texts together: 2 ints and 1 text give "3 entries". importProgress() compares
// the result with "0 entries", so the wording matters there.
std::string entries(const engine::Prefs& p) {
    const size_t n = p.ints().size() + p.texts().size();
    return std::to_string(n) + (n == 1 ? " entry" : " entries");
}

int exportProgress(const std::string& storeFile, const std::string& file) {
    engine::Prefs store(storeFile);
    // Tested before writing, so an empty store does not overwrite an earlier export in FILE.
    if (store.ints().empty() && store.texts().empty()) {
        std::fprintf(stderr, "vellaria: %s holds no progress; nothing exported\n", store.file().c_str());
        return 1;
    }
    std::string err;
    if (!engine::jsonutil::writeFileAtomic(file, engine::Prefs::encode(store.ints(), store.texts()), err)) {
        std::fprintf(stderr, "vellaria: cannot write %s: %s\n", file.c_str(), err.c_str());
        return 1;
    }
    std::printf("vellaria: exported %s of %s to %s\n", entries(store).c_str(), store.file().c_str(),
                file.c_str());
    return 0;
}

int importProgress(const std::string& storeFile, const std::string& file) {
    std::string text, err;
    engine::jsonutil::ReadLimits limits;
    limits.maxBytes = engine::jsonutil::kSmallFileLimit;
    if (!engine::jsonutil::readFile(file, text, err, limits)) {
        std::fprintf(stderr, "vellaria: cannot read %s: %s; nothing imported\n", file.c_str(), err.c_str());
        return 1;
    }
    // Decoded before the store is opened: a faulty file ends the import without the store being
    // touched, not even mended.
    const engine::Prefs::Contents incoming = engine::Prefs::decode(text);
    if (!incoming.clean()) {
        for (const std::string& fault : incoming.faults)
            std::fprintf(stderr, "vellaria: %s: %s\n", file.c_str(), fault.c_str());
        std::fprintf(stderr, "vellaria: nothing imported; the progress is unchanged\n");
        return 1;
    }
    engine::Prefs store(storeFile);
    // Checked before the backup is written, so an import refused here leaves an earlier
    // .before-import file as it was.
    if (store.heldElsewhere()) {
        std::fprintf(stderr, "vellaria: the game is running with %s; close it and import again\n",
                     store.file().c_str());
        return 1;
    }
    const std::string backup = store.file() + ".before-import";
    // An empty store writes no backup, so a .before-import file from an earlier import stays.
    if (!store.ints().empty() || !store.texts().empty()) {
        if (!engine::jsonutil::writeFileAtomic(backup, engine::Prefs::encode(store.ints(), store.texts()),
                                               err)) {
            std::fprintf(stderr, "vellaria: cannot keep the progress as %s: %s; nothing imported\n",
                         backup.c_str(), err.c_str());
            return 1;
        }
    }
    // Taken before clear(), as the closing message needs the old count.
    const std::string before = entries(store);
    store.clear();
    for (const auto& [key, value] : incoming.ints)
        store.setInt(key, value);
    for (const auto& [key, value] : incoming.texts)
        store.setString(key, value);
    store.save();
    // save() is judged by its effect: a store still dirty afterwards was not written, and its
    // notices are printed first.
    if (store.dirty()) {
        for (const std::string& n : store.takeNotices())
            std::fprintf(stderr, "vellaria: %s\n", n.c_str());
        std::fprintf(stderr, "vellaria: cannot save %s; the progress there is unchanged\n",
                     store.file().c_str());
        return 1;
    }
    std::printf("vellaria: imported %s from %s into %s", entries(store).c_str(), file.c_str(),
                store.file().c_str());
    if (before != "0 entries")
        std::printf("; the %s before are kept as %s\n", before.c_str(), backup.c_str());
    else
        std::printf("\n");
    return 0;
}

} // namespace

bool progressRequested(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--export-progress" || a == "--import-progress") return true;
    }
    return false;
}

// Expects progressRequested() to have been true: with no export file given it takes the import
// path.
int runProgress(int argc, char** argv) {
    ArgReader r(argc, argv);
    std::string exportFile, importFile, store;
    while (r.next()) {
        if (r.is("--export-progress"))
            r.value(exportFile, "a file");
        else if (r.is("--import-progress"))
            r.value(importFile, "a file");
        else if (r.is("--prefs"))
            r.value(store, "a file");
        else
            r.fail("unknown option for --export-progress and --import-progress: '" + r.arg() + "'");
    }
    if (!r.fault().empty()) return progressError(r.fault());
    if (!exportFile.empty() && !importFile.empty())
        return progressError("give one of --export-progress and --import-progress");
    return exportFile.empty() ? importProgress(store, importFile) : exportProgress(store, exportFile);
}
