#include "engine/core/log.hpp"

#include "engine/core/runtime.hpp"

#include <cstdio>

namespace engine {

void DebugLog::write(const std::string& text) {
    m_lines.push_back(text);
    if (!quiet) std::fprintf(stderr, "[log] %s\n", text.c_str());
}

void DebugLog::error(const std::string& text) {
    m_lines.push_back("error: " + text);
    if (!quiet) std::fprintf(stderr, "error: %s\n", text.c_str());
}

void DebugLog::warning(const std::string& text) {
    m_lines.push_back("warning: " + text);
    if (!quiet) std::fprintf(stderr, "warning: %s\n", text.c_str());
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
