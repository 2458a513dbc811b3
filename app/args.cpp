/*
 * Walks the arguments with one cursor, m_next, which next(), value() and values() all advance, so
 * a value once taken is not met again as an option. The typed readers fetch their text through
 * value() and write their output only after it passed the checks. The first fault makes next()
 * return false, which ends the caller's parsing loop.
 */
#include "app/args.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

// Two dashes are required, so "-5" can still be taken as a value.
bool isOption(const char* a) {
    return a[0] == '-' && a[1] == '-';
}

} // namespace

ArgReader::ArgReader(int argc, char** argv, int first) : m_argc(argc), m_argv(argv), m_next(first) {}

bool ArgReader::next() {
    if (m_next >= m_argc || !m_fault.empty()) return false;
    m_arg = m_argv[m_next++];
    return true;
}

bool ArgReader::fail(const std::string& fault) {
    if (m_fault.empty()) m_fault = fault;
    return false;
}

bool ArgReader::value(std::string& out, const std::string& what) {
    if (m_next >= m_argc || isOption(m_argv[m_next])) return fail(m_arg + " needs " + what);
    out = m_argv[m_next++];
    return true;
}

std::vector<std::string> ArgReader::values() {
    std::vector<std::string> out;
    while (m_next < m_argc && !isOption(m_argv[m_next]))
        out.push_back(m_argv[m_next++]);
    return out;
}

bool ArgReader::number(double& out, const std::string& what, double min, double max,
                       const std::string& range) {
    std::string v;
    if (!value(v, what)) return false;
    char* end = nullptr;
    const double n = std::strtod(v.c_str(), &end);
    // The range test is negated because NaN fails both comparisons; *end refuses trailing text
    // such as "10s".
    if (end == v.c_str() || *end || !(n >= min && n <= max))
        return fail(m_arg + ": '" + v + "' is not " + range);
    out = n;
    return true;
}

bool ArgReader::whole(std::int64_t& out, const std::string& what, std::int64_t min, std::int64_t max,
                      const std::string& range) {
    std::string v;
    if (!value(v, what)) return false;
    char* end = nullptr;
    // strtoll sets ERANGE on overflow but never clears it, so a stale one would refuse a good
    // number.
    errno = 0;
    const long long n = std::strtoll(v.c_str(), &end, 10);
    if (end == v.c_str() || *end || errno == ERANGE || n < min || n > max)
        return fail(m_arg + ": '" + v + "' is not " + range);
    out = n;
    return true;
}

bool ArgReader::level(int& out, const std::string& what, const std::string& range) {
    std::int64_t n = 0;
    if (!whole(n, what, 1, kLevels, range)) return false;
    out = static_cast<int>(n);
    return true;
}

bool ArgReader::size(int& width, int& height) {
    std::string v;
    if (!value(v, "WIDTHxHEIGHT")) return false;
    int w = 0, h = 0;
    char tail = 0;
    // The %c catches a tail: "640x480" converts 2 items, "640x480p" converts 3 and is refused.
    if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 320 || h < 240 || w > 7680 || h > 4320)
        return fail(m_arg + ": '" + v + "' is not WIDTHxHEIGHT from 320x240 to 7680x4320");
    width = w;
    height = h;
    return true;
}
