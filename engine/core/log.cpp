#include "engine/core/log.hpp"

#include "engine/core/runtime.hpp"

#include <cstdio>

namespace engine {

void DebugLog::put(const std::string& kept, const std::string& printed) {
    m_lines.push_back(kept);
    if (!quiet) std::fprintf(stderr, "%s\n", printed.c_str());
    if (sink) sink(printed);
}

void DebugLog::write(const std::string& text) {
    put(text, "[log] " + text);
}

void DebugLog::error(const std::string& text) {
    const std::string line = "error: " + text;
    put(line, line);
}

void DebugLog::warning(const std::string& text) {
    const std::string line = "warning: " + text;
    put(line, line);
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
