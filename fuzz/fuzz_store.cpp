// The store file: whatever it holds, loading never crashes, a file that decodes clean loads with
// every entry, and what the store saves afterwards loads clean again.
#include "engine/core/prefs.hpp"

#include "fuzz/fuzz_support.hpp"

#include <cstdlib>
#include <dirent.h>
#include <unistd.h>
#include <vector>

namespace {

void clear(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d))
            if (std::string(e->d_name).rfind("prefs.json", 0) == 0) names.push_back(e->d_name);
        ::closedir(d);
    }
    for (auto& n : names)
        ::unlink((dir + "/" + n).c_str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::TempFolder& dir = fuzzing::scratch();
    const std::string file = dir.file("prefs.json");
    clear(dir.path());
    const std::string text(reinterpret_cast<const char*>(data), size);
    const engine::Prefs::Contents c = engine::Prefs::decode(text);
    fuzzing::writeFile(file, data, size);
    {
        engine::Prefs p(file);
        if (c.clean() && (p.ints() != c.ints || p.texts() != c.texts || !p.loadWarning().empty()))
            std::abort();
        if (!c.clean() && p.loadWarning().empty()) std::abort(); // a bad file is always told
        p.setInt("Fuzzed", 1);
        p.save();
    }
    engine::Prefs q(file);
    if (!q.loadWarning().empty() || q.getInt("Fuzzed") != 1) std::abort();
    return 0;
}
