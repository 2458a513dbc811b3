// A private temporary folder for one run (the autoplay's store and script, a scenario's store, a
// test's files): made afresh with mkdtemp under an unpredictable name (never an existing folder,
// never through a planted link), held by a lock file inside while the run lives, and removed with
// everything in it when the run is done. Folders of the same kind that a killed run left behind
// are removed the next time one is made.
#pragma once

#include <string>

namespace engine {

class TempFolder {
public:
    // Makes BASE/PREFIX-XXXXXX, BASE being the system's temporary folder ($TMPDIR when it is an
    // absolute path, else /tmp). Check ok(); error() says why not.
    explicit TempFolder(const std::string& prefix);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool ok() const { return !m_path.empty(); }
    const std::string& path() const { return m_path; }
    const std::string& error() const { return m_error; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

    static std::string systemTemp();
    // Removes the PREFIX-* folders in `base` that belong to this user and to no live run; returns
    // how many it removed.
    static int sweep(const std::string& base, const std::string& prefix);
    // Removes a folder and everything in it, never following a link out of it.
    static void removeTree(const std::string& path);

private:
    std::string m_path;
    std::string m_error;
    int m_lockFd = -1;
};

} // namespace engine
