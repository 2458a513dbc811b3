#include "engine/core/temp_folder.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

// The lock file inside each folder: held while its run lives.
constexpr const char* kOwner = ".owner";
// A folder without its lock file is one being made right now, or one of an older version of the
// game whose run may still be going: only a day later is it taken as left behind.
constexpr time_t kUnclaimedAge = 24 * 60 * 60;

} // namespace

std::string TempFolder::systemTemp() {
    const char* t = std::getenv("TMPDIR");
    if (t && t[0] == '/') return t;
    return "/tmp";
}

TempFolder::TempFolder(const std::string& prefix) {
    const std::string base = systemTemp();
    sweep(base, prefix);
    std::string templ = base + "/" + prefix + "-XXXXXX";
    if (!::mkdtemp(templ.data())) {
        m_error = templ + ": " + std::strerror(errno);
        return;
    }
    int fd = ::open((templ + "/" + kOwner).c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        m_error = templ + "/" + kOwner + ": " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        removeTree(templ);
        return;
    }
    m_lockFd = fd;
    m_path = templ;
}

TempFolder::~TempFolder() {
    if (!m_path.empty()) removeTree(m_path);
    if (m_lockFd >= 0) ::close(m_lockFd);
}

int TempFolder::sweep(const std::string& base, const std::string& prefix) {
    const std::string start = prefix + "-";
    std::vector<std::string> names;
    if (DIR* d = ::opendir(base.c_str())) {
        while (dirent* e = ::readdir(d))
            if (std::strncmp(e->d_name, start.c_str(), start.size()) == 0) names.push_back(e->d_name);
        ::closedir(d);
    }
    int removed = 0;
    for (const std::string& name : names) {
        const std::string dir = base + "/" + name;
        struct stat st {};
        // Only real folders of this user: never a link, never someone else's.
        if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) continue;
#ifdef __EMSCRIPTEN__
        // WebAssembly has no file locks (flock always succeeds): a live run cannot be told from a
        // finished one, so only the age of a folder counts.
        const bool dead = std::time(nullptr) - st.st_mtime > kUnclaimedAge;
#else
        int fd = ::open((dir + "/" + kOwner).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        bool dead = false;
        if (fd >= 0) {
            dead = ::flock(fd, LOCK_EX | LOCK_NB) == 0; // nobody holds it: the run is over
            ::close(fd);
        } else if (errno == ENOENT) {
            dead = std::time(nullptr) - st.st_mtime > kUnclaimedAge;
        }
#endif
        if (dead) {
            removeTree(dir);
            ++removed;
        }
    }
    return removed;
}

void TempFolder::removeTree(const std::string& root) {
    // Depth first with an explicit list; links are removed, never followed; folders made
    // unreadable by a test are opened up again first.
    struct Entry {
        std::string path;
        bool listed;
    };
    std::vector<Entry> todo{{root, false}};
    while (!todo.empty()) {
        Entry& top = todo.back();
        struct stat st {};
        if (::lstat(top.path.c_str(), &st) != 0) {
            todo.pop_back();
            continue;
        }
        if (!S_ISDIR(st.st_mode)) {
            ::unlink(top.path.c_str());
            todo.pop_back();
            continue;
        }
        if (top.listed) {
            ::rmdir(top.path.c_str());
            todo.pop_back();
            continue;
        }
        top.listed = true;
        const std::string dir = top.path;
        if (int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); fd >= 0) {
            ::fchmod(fd, (st.st_mode & 07777) | S_IRWXU);
            ::close(fd);
        } else {
            ::chmod(dir.c_str(), (st.st_mode & 07777) | S_IRWXU); // unreadable: lstat said it is a folder
        }
        std::vector<std::string> kids;
        if (DIR* d = ::opendir(dir.c_str())) {
            while (dirent* e = ::readdir(d))
                if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                    kids.push_back(dir + "/" + e->d_name);
            ::closedir(d);
        }
        for (auto& k : kids)
            todo.push_back({std::move(k), false});
    }
}

} // namespace engine
