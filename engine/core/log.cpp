#include "engine/core/log.hpp"

#include "engine/core/runtime.hpp"

#include <cstdio>

namespace engine {

namespace {

bool powerOfTen(long long n) {
    while (n >= 10 && n % 10 == 0)
        n /= 10;
    return n == 1;
}

std::string repeated(long long n) {
    return "\u2026 repeated " + std::to_string(n) + (n == 1 ? " time" : " times");
}

// At most `bytes` of the text, cut at a character boundary.
std::string cut(const std::string& text, size_t bytes) {
    if (text.size() <= bytes) return text;
    size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end) + "\u2026";
}

} // namespace

void DebugLog::add(const std::string& line, const char* printPrefix, const std::string& printed) {
    ++m_total;
    if (listener) listener(line);
    if (!m_lines.empty() && line == m_last) {
        ++m_repeats;
        if (m_repeats == 1)
            m_lines.push_back(repeated(1));
        else
            m_lines.back() = repeated(m_repeats);
        if (!quiet && powerOfTen(m_repeats)) std::fprintf(stderr, "%s\n", m_lines.back().c_str());
        return;
    }
    if (m_repeats > 0 && !quiet && !powerOfTen(m_repeats))
        std::fprintf(stderr, "%s\n", repeated(m_repeats).c_str());
    m_repeats = 0;
    m_last = line;
    // The oldest half goes once the log holds twice what it keeps.
    if (m_lines.size() >= 2 * kKept)
        m_lines.erase(m_lines.begin(), m_lines.begin() + static_cast<long>(kKept));
    m_lines.push_back(cut(line, kLineBytes));
    if (!quiet) std::fprintf(stderr, "%s%s\n", printPrefix, printed.c_str());
}

void DebugLog::write(const std::string& text) {
    add(text, "[log] ", text);
}

void DebugLog::error(const std::string& text) {
    add("error: " + text, "error: ", text);
}

void DebugLog::warning(const std::string& text) {
    add("warning: " + text, "warning: ", text);
}

void Journal::write(const std::string& line) {
    m_lines.push_back(line);
    if (!quiet) std::fprintf(stderr, "[journal] %s\n", line.c_str());
}

void logMessage(const std::string& text) {
    if (Runtime::exists())
        Runtime::current().log().write(text);
    else
        std::fprintf(stderr, "[log] %s\n", text.c_str());
}

} // namespace engine
