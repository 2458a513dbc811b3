/*
 * Reads whole files under a size limit, parses JSON under a depth limit, and replaces files in one
 * step, reporting failures as text in `err` rather than by throwing. Parsing runs through a SAX
 * handler that grows the value and tracks its JSON pointer, so parse can say where a fault lies.
 * Writing goes through a fixed chain: make the folder, create a new temporary file, write, flush,
 * rename, flush the folder. The message helpers also feed these paths, pointerToken for fault
 * locations and sizeText for size refusals. The only state kept between calls is the counter in
 * createTemp.
 */
#include "engine/core/json_util.hpp"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace engine::jsonutil {

// ---- reading files --------------------------------------------------------------------------------

namespace {

// Each text lacks its subject, so a caller can put the path in front. The link case is reached
// only with a mode from lstat or the S_IFLNK passed in by readFile, since stat reports what a link
// leads to.
const char* notAFile(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISFIFO(mode)) return "is a named pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
    if (S_ISSOCK(mode)) return "is a socket, not a file";
    if (S_ISLNK(mode)) return "is a symbolic link, which is not followed here";
    return "is not a regular file";
}

} // namespace

// Whole megabytes print without a fraction: 1048576 gives "1 MB" and 1572864 gives "1.5 MB". Below
// one megabyte the exact count is kept, so 1048575 gives "1048575 bytes".
std::string sizeText(size_t bytes) {
    if (bytes >= (size_t(1) << 20) && bytes % (size_t(1) << 20) == 0)
        return std::to_string(bytes >> 20) + " MB";
    if (bytes >= (size_t(1) << 20)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f MB", double(bytes) / double(size_t(1) << 20));
        return buf;
    }
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

bool readFile(const std::string& path, std::string& out, std::string& err, const ReadLimits& limits,
              int* errnoOut) {
    // Stays 0 when a file is refused for its kind or its size, which lets a caller tell that from
    // a path that could not be looked at or opened.
    if (errnoOut) *errnoOut = 0;
    // What stands there is looked at before it is opened: opening a pipe or a device may block or
    // act on the device.
    struct stat st {};
    // lstat describes the link itself, so with followLink off a link fails the regular file test
    // below.
    int rc = limits.followLink ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
    if (rc != 0) {
        if (errnoOut) *errnoOut = errno;
        err = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        err = notAFile(st.st_mode);
        return false;
    }
    // O_NONBLOCK keeps the open from waiting for a writer if a pipe has taken the file's place
    // since the look, and O_NOCTTY keeps a terminal from becoming the controlling one.
    int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (limits.followLink ? 0 : O_NOFOLLOW);
    int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        if (errnoOut) *errnoOut = errno;
        // With O_NOFOLLOW, ELOOP is how open reports a link as the last part of the path. When
        // links are followed it means a real loop, and the system's own text fits.
        err = errno == ELOOP && !limits.followLink ? notAFile(S_IFLNK) : std::strerror(errno);
        return false;
    }
    // It may have been swapped between the look and the open: the open file decides.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        err = notAFile(st.st_mode);
        ::close(fd);
        return false;
    }
    const std::string tooLarge = "is larger than " + sizeText(limits.maxBytes);
    // Checked before the reserve below, so a huge file is refused without asking for memory of its
    // size.
    if (static_cast<unsigned long long>(st.st_size) > limits.maxBytes) {
        err = tooLarge + " (" + sizeText(static_cast<size_t>(st.st_size)) + ")";
        ::close(fd);
        return false;
    }
    // Refusals above this point leave the caller's `out` untouched. From here on it holds the file
    // only if true is returned.
    out.clear();
    out.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        // Tested before appending, so `out` never grows past the limit. With 1 MB allowed, sixteen
        // full reads of 65536 bytes just fit, and one byte more is refused.
        if (out.size() + static_cast<size_t>(n) > limits.maxBytes) {
            // Growing while being read (or a file whose size the system does not know).
            err = tooLarge;
            ::close(fd);
            out.clear();
            return false;
        }
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

// ---- parsing --------------------------------------------------------------------------------------

namespace {

// Builds the value from the parser's events (the parser itself keeps an explicit stack), knowing
// at every moment the JSON pointer of the value being read and how deep it stands.
class Builder final : public nlohmann::json_sax<Json> {
public:
    Builder(Json& root, int maxDepth) : m_root(root), m_maxDepth(maxDepth) {}

    // For these handlers, returning true lets the parser go on and false stops it at once.
    bool null() override { return value(Json(nullptr)); }
    bool boolean(bool v) override { return value(Json(v)); }
    bool number_integer(number_integer_t v) override { return value(Json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return value(Json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return value(Json(v)); }
    bool string(string_t& v) override { return value(Json(std::move(v))); }
    bool binary(binary_t& v) override { return value(Json::binary(std::move(v))); }
    bool start_object(std::size_t) override { return open(Json::object()); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    // The key is kept unescaped, because place() uses it to index the object; it is escaped only
    // when a pointer is written.
    bool key(string_t& k) override {
        m_levels.back().key = std::move(k);
        m_levels.back().hasKey = true;
        return true;
    }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    // Also called for numbers out of range, whose text has no "parse error" prefix and so loses
    // only the bracketed part. The position in the prefix is dropped because lineAndColumn
    // supplies one.
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        m_failed = true;
        m_position = position;
        m_what = ex.what();
        // nlohmann's text: "[json.exception.parse_error.101] parse error at line 1, column 2: ..."
        auto close = m_what.find("] ");
        if (m_what.rfind("[json.exception.", 0) == 0 && close != std::string::npos)
            m_what = m_what.substr(close + 2);
        auto colon = m_what.find(": ");
        if (m_what.rfind("parse error", 0) == 0 && colon != std::string::npos)
            m_what = m_what.substr(colon + 2);
        // The parser quotes what it last read, which may be most of the file: keep the message
        // short, with its end (what was expected).
        if (m_what.size() > 240) {
            // Steps back over UTF-8 continuation bytes (binary 10xxxxxx) so that a cut does not
            // split a character. If byte 150 is the second of a two-byte character, the cut falls
            // at 149.
            auto boundary = [&](size_t i) {
                while (i > 0 && (static_cast<unsigned char>(m_what[i]) & 0xC0) == 0x80)
                    --i;
                return i;
            };
            m_what = m_what.substr(0, boundary(150)) + "..." + m_what.substr(boundary(m_what.size() - 80));
        }
        // Taken while the levels still stand as they did at the fault.
        m_pointer = pointer();
        return false;
    }

    bool tooDeep() const { return m_tooDeep; }
    bool failed() const { return m_failed; }
    size_t position() const { return m_position; }
    const std::string& what() const { return m_what; }
    const std::string& failedAt() const { return m_pointer; }

private:
    // One open container. `node` points into the parent container, and stays valid because the
    // parent gets no further element until this level is closed; adding to the parent earlier
    // could move the node.
    struct Level {
        Json* node;
        std::string token; // this container's own token in its parent
        std::string key;   // the key being read (objects)
        // True from reading a key until its value is placed, so pointer() names the member only
        // while its value is awaited.
        bool hasKey = false;
    };

    // Where the value now being read goes: its parent, and its pointer token there.
    Json* place(Json&& v) {
        if (m_levels.empty()) {
            m_root = std::move(v);
            return &m_root;
        }
        Level& top = m_levels.back();
        if (top.node->is_array()) {
            top.node->push_back(std::move(v));
            return &top.node->back();
        }
        // A repeated key finds the slot already there and overwrites it: {"a":1,"a":2} ends with
        // 2.
        Json& slot = (*top.node)[top.key];
        slot = std::move(v);
        top.hasKey = false;
        return &slot;
    }
    // An array's size is the index its next element will get: with two elements placed, the token
    // is "2".
    std::string nextToken() const {
        if (m_levels.empty()) return "";
        const Level& top = m_levels.back();
        if (top.node->is_array()) return std::to_string(top.node->size());
        return pointerToken(top.key);
    }
    bool value(Json&& v) {
        place(std::move(v));
        return true;
    }
    bool open(Json&& container) {
        // Counts the containers already open. With a limit of 2, "[[" is accepted and the third
        // bracket is refused, with the pointer "/0/0".
        if (static_cast<int>(m_levels.size()) >= m_maxDepth) {
            m_tooDeep = true;
            m_pointer = pointer();
            return false;
        }
        // Must come before place(), which adds the container to its parent and would shift an
        // array index by one.
        std::string token = nextToken();
        Json* node = place(std::move(container));
        m_levels.push_back({node, std::move(token), "", false});
        return true;
    }
    bool close() {
        m_levels.pop_back();
        return true;
    }
    // The pointer of the value being read now.
    std::string pointer() const {
        std::string p;
        // Starts at 1 because the root has an empty token, which would add a stray "/". For
        // {"a":[1, and a fault in the next element, the loop gives "/a" and the array's size adds
        // "/1".
        for (size_t i = 1; i < m_levels.size(); ++i)
            p += "/" + m_levels[i].token;
        if (!m_levels.empty()) {
            const Level& top = m_levels.back();
            if (top.node->is_array())
                p += "/" + std::to_string(top.node->size());
            else if (top.hasKey)
                p += "/" + pointerToken(top.key);
        }
        // A pointer 64 levels deep can be long: keep its start and its end.
        if (p.size() > 240) p = p.substr(0, 120) + "/.../" + p.substr(p.size() - 100);
        return p;
    }

    Json& m_root;
    int m_maxDepth;
    std::vector<Level> m_levels;
    // Kept apart because a depth refusal stops the parser through open() returning false, without
    // a parse_error call, so it has no position or text.
    bool m_tooDeep = false, m_failed = false;
    size_t m_position = 0;
    std::string m_what, m_pointer;
};

std::string lineAndColumn(const std::string& text, size_t position) {
    // The parser counts characters read; the fault is at the last one.
    size_t at = position > 0 ? position - 1 : 0;
    if (at > text.size()) at = text.size();
    int line = 1, col = 1;
    for (size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

} // namespace

bool parse(const std::string& text, Json& out, std::string& err, int maxDepth) {
    // Built aside, so `out` keeps its old value on every failure.
    Json doc;
    try {
        Builder b(doc, maxDepth);
        // The last two arguments make anything after the top-level value an error and refuse
        // comments.
        bool ok = Json::sax_parse(text, &b, Json::input_format_t::json, true, false);
        if (b.tooDeep()) {
            err = (b.failedAt().empty() ? "" : b.failedAt() + ": ") + "nested deeper than " +
                  std::to_string(maxDepth) + " levels";
            return false;
        }
        if (!ok || b.failed()) {
            err = lineAndColumn(text, b.position()) + ": " +
                  (b.failedAt().empty() ? "" : b.failedAt() + ": ") +
                  (b.what().empty() ? "does not parse" : b.what());
            return false;
        }
    } catch (const std::bad_alloc&) {
        err = "too large to hold in memory";
        return false;
    } catch (const std::exception& e) {
        err = std::string("does not parse: ") + e.what();
        return false;
    }
    out = std::move(doc);
    return true;
}

// ---- writing files --------------------------------------------------------------------------------

std::string folderOf(const std::string& path) {
    // "a/b.json" gives "a", "b.json" gives "." and "/b.json" gives "/". A trailing slash is only
    // cut off: "a/b/" gives "a/b".
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool makeDirs(const std::string& dir, std::string& err) {
    // Made from the top down, without recursion.
    std::vector<std::string> missing;
    std::string d = dir;
    for (;;) {
        if (d.empty() || d == "." || d == "/") break;
        struct stat st {};
        if (::stat(d.c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) break;
            err = d + ": exists and is not a folder";
            return false;
        }
        // Collected deepest first, so the loop below walks backwards. If only "a" exists, "a/b/c"
        // collects "a/b/c" and "a/b", then makes "a/b" first.
        missing.push_back(d);
        std::string up = folderOf(d);
        if (up == d) break;
        d = up;
    }
    // EEXIST counts as success: another process may have made the folder meanwhile, or "a/b/" may
    // follow "a/b" in the list.
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        if (::mkdir(it->c_str(), 0755) != 0 && errno != EEXIST) {
            err = *it + ": " + std::strerror(errno);
            return false;
        }
    return true;
}

std::string tempFileFor(const std::string& path) {
    return path + ".tmp";
}

// Needs at least one character after the '-'. For "s.json", both "s.json.tmp" and "s.json.tmp-x"
// match, while "s.json.tmp-" and "s.json.tmpx" do not.
bool isTempFileOf(const std::string& path, const std::string& candidate) {
    const std::string stem = tempFileFor(path);
    return candidate == stem ||
           (candidate.size() > stem.size() + 1 && candidate.compare(0, stem.size(), stem) == 0 &&
            candidate[stem.size()] == '-');
}

namespace {

// A new file beside `path` that nobody else has: O_EXCL never opens what is there (a file a
// crashed save left, a symbolic link planted to redirect the write).
int createTemp(const std::string& path, std::string& name, std::string& err) {
    // Shared by all threads, so each attempt draws a new number even when two calls see the same
    // clock value.
    static std::atomic<uint64_t> counter{0};
    static const char digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    uint64_t seed = uint64_t(::getpid()) * 0x9e3779b97f4a7c15ull ^
                    uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    for (int attempt = 0; attempt < 100; ++attempt) {
        uint64_t x = seed ^ (++counter * 0xbf58476d1ce4e5b9ull);
        x ^= x >> 31;
        x *= 0x94d049bb133111ebull;
        x ^= x >> 29;
        std::string suffix;
        for (int i = 0; i < 8; ++i, x /= 36)
            suffix += digits[x % 36];
        name = tempFileFor(path) + "-" + suffix;
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) return fd;
        // Only a taken name is worth another try; a missing permission or a full disk would fail
        // under the next name as well.
        if (errno != EEXIST) {
            err = "cannot make a file in " + folderOf(path) + ": " + std::strerror(errno);
            return -1;
        }
    }
    err = tempFileFor(path) + "-*: no free name for a temporary file";
    return -1;
}

} // namespace

bool writeFileAtomic(const std::string& path, const std::string& content, std::string& err,
                     const std::function<void()>& beforeReplace) {
    const std::string dir = folderOf(path);
    if (!makeDirs(dir, err)) return false;
    std::string tmp;
    // Made in the target's own folder because rename cannot move a file across file systems.
    int fd = createTemp(path, tmp, err);
    if (fd < 0) return false;
    // Messages name the file being replaced, not the temporary name (new each time), so one
    // fault reads the same on every try.
    auto fail = [&](const std::string& what) {
        // Read before close and unlink, either of which may change errno.
        err = what + ": " + std::strerror(errno);
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    };
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        // write may take fewer bytes than asked, so the loop moves on by what was taken. Empty
        // content skips it and yields an empty file.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write " + path);
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // Must precede the rename, or a crash could leave `path` naming a file whose data never
    // reached the disk.
    if (::fsync(fd) != 0) return fail("cannot write " + path);
    ::close(fd);
    if (beforeReplace) beforeReplace();
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        err = path + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename is only durable once the folder entry is on disk.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened does not fail the save, since `path` already holds the new
    // content.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

// ---- messages -------------------------------------------------------------------------------------

std::string pointerToken(const std::string& key) {
    // Escaping in a single pass keeps the '~' of an added "~1" from being escaped again: "~/"
    // becomes "~0~1".
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string brief(const Json& v) {
    // A large array or object is summed up rather than written out whole.
    if ((v.is_array() || v.is_object()) && v.size() > 16)
        return std::string(v.is_array() ? "an array of " : "an object of ") + std::to_string(v.size()) +
               " entries";
    // Written on one line, with invalid UTF-8 replaced, because the default handler would throw
    // while an error message is being made.
    std::string s = v.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (s.size() > 60) s = s.substr(0, 57) + "...";
    return s;
}

const char* typeName(const Json& v) {
    switch (v.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a bool";
    // The parser stores 5 as unsigned and -5 as signed, a difference of no use to a reader. 5.0 is
    // stored as a float and so is "a number".
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "a whole number";
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::string:
        return "a text";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::object:
        return "an object";
    default:
        return "a value";
    }
}

std::string xdgDir(const char* env, const char* fallback) {
    const char* v = std::getenv(env);
    // A relative value is passed over as if unset, and the home folder is used instead.
    if (v && v[0] == '/') return v;
    const char* home = std::getenv("HOME");
    if (home && home[0]) return std::string(home) + "/" + fallback;
    return "";
}

} // namespace engine::jsonutil
