/*
 * Keeps debug messages and journal lines in memory, printing them to stderr unless quiet and
 * passing them to an optional sink. Debug messages pass through add, which folds immediate repeats
 * into one counted line. Without a runtime, logMessage prints directly and nothing is kept.
 */
#include "engine/core/log.hpp"

#include "engine/core/runtime.hpp"

#include <cstdio>

namespace engine {

namespace {

// True for 1, 10, 100 and so on; 20 stops at 2 and 0 stays 0, so both fail.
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
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so end moves back to a byte that
    // starts one.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end) + "\u2026";
}

} // namespace

void DebugLog::print(const std::string& printed) {
    if (!quiet) std::fprintf(stderr, "%s\n", printed.c_str());
    if (sink) sink(printed);
}

void DebugLog::add(const std::string& line, const std::string& printed) {
    ++m_total;
    if (listener) listener(line);
    // Compared with the whole m_last, since the kept copy may be cut.
    if (!m_lines.empty() && line == m_last) {
        ++m_repeats;
        if (m_repeats == 1)
            m_lines.push_back(repeated(1));
        else
            m_lines.back() = repeated(m_repeats);
        if (powerOfTen(m_repeats)) print(m_lines.back());
        return;
    }
    // After 25 repeats only the counts 1 and 10 have been printed, so 25 is printed here; after
    // exactly 10 nothing is owed.
    if (m_repeats > 0 && !powerOfTen(m_repeats)) print(repeated(m_repeats));
    m_repeats = 0;
    m_last = line;
    // The oldest half goes once the log holds twice what it keeps.
    if (m_lines.size() >= 2 * kKept)
        m_lines.erase(m_lines.begin(), m_lines.begin() + static_cast<long>(kKept));
    m_lines.push_back(cut(line, kLineBytes));
    print(printed);
}

void DebugLog::write(const std::string& text) {
    add(text, "[log] " + text);
}

void DebugLog::error(const std::string& text) {
    const std::string line = "error: " + text;
    add(line, line);
}

void DebugLog::warning(const std::string& text) {
    const std::string line = "warning: " + text;
    add(line, line);
}

void Journal::write(const std::string& line) {
    m_lines.push_back(line);
    if (!quiet) std::fprintf(stderr, "[journal] %s\n", line.c_str());
    if (sink) sink("[journal] " + line);
}

void logMessage(const std::string& text) {
    if (Runtime::exists())
        Runtime::current().log().write(text);
    else
        std::fprintf(stderr, "[log] %s\n", text.c_str());
}

} // namespace engine
