#include "app/data_dir.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool holdsProject(const std::string& dir) {
    std::error_code ec;
    return fs::is_regular_file(fs::path(dir) / "project.json", ec);
}

// True when `path` lies below `dir` (both made absolute, links resolved where they exist).
bool isInside(const std::string& path, const std::string& dir) {
    if (path.empty() || dir.empty()) return false;
    std::error_code ec;
    const fs::path p = fs::weakly_canonical(path, ec);
    if (ec) return false;
    const fs::path d = fs::weakly_canonical(dir, ec);
    if (ec) return false;
    auto [dEnd, pIt] = std::mismatch(d.begin(), d.end(), p.begin(), p.end());
    return dEnd == d.end() && pIt != p.end();
}

} // namespace

std::vector<std::string> dataCandidates(const DataSearch& s) {
    std::vector<std::string> out;
    if (!s.program.empty()) {
        const fs::path beside = fs::path(s.program).parent_path().parent_path() / "share" / "vellaria";
        out.push_back(beside.lexically_normal().string());
    }
    const bool inBuildTree = isInside(s.program, s.buildDir);
    if (inBuildTree && !s.sourceAssets.empty()) out.push_back(s.sourceAssets);
    std::istringstream dirs(s.xdgDataDirs.empty() ? "/usr/local/share:/usr/share" : s.xdgDataDirs);
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && dir.front() == '/')
            out.push_back((fs::path(dir) / "vellaria").lexically_normal().string());
    if (!inBuildTree && !s.sourceAssets.empty()) out.push_back(s.sourceAssets);
    out.push_back("assets");
    return out;
}

std::string findDataDir(const DataSearch& s) {
    for (const std::string& dir : dataCandidates(s))
        if (holdsProject(dir)) return dir;
    return "assets";
}

DataSearch thisProgramSearch() {
    DataSearch s;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) s.program = exe.string();
#ifdef VELLARIA_BUILD_DIR
    s.buildDir = VELLARIA_BUILD_DIR;
#ifdef __EMSCRIPTEN__
    // A WebAssembly program has no path of its own to read, and is never installed: it runs from
    // the tree it was built in, so an installed copy of the game must not stand in for its data.
    if (s.program.empty()) s.program = s.buildDir + "/app/vellaria.js";
#endif
#endif
#ifdef VELLARIA_ASSETS_DIR
    s.sourceAssets = VELLARIA_ASSETS_DIR;
#endif
    if (const char* v = std::getenv("XDG_DATA_DIRS")) s.xdgDataDirs = v;
    return s;
}

const std::string& dataDir() {
    static const std::string dir = findDataDir(thisProgramSearch());
    return dir;
}

std::string fontFile(const std::string& systemPath) {
    const fs::path own = fs::path(dataDir()) / "fonts" / fs::path(systemPath).filename();
    std::error_code ec;
    return fs::is_regular_file(own, ec) ? own.string() : systemPath;
}
