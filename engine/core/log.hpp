// The debug log (game messages, literal texts) and the platform journal (every call that leaves
// the game for the platform). Both print and are kept in memory for scenario checks; a sink, when
// set, also gets every line as printed (the desktop program's log file).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class DebugLog {
public:
    // A game message, printed to stderr as "[log] TEXT".
    void write(const std::string& text);
    // A runtime error caught at a callback boundary; also kept in the log as "error: ...".
    void error(const std::string& text);
    void warning(const std::string& text);
    const std::vector<std::string>& lines() const { return m_lines; }
    bool quiet = false; // scenario runner may silence printing
    std::function<void(const std::string& line)> sink;

private:
    void put(const std::string& kept, const std::string& printed);
    std::vector<std::string> m_lines;
};

class Journal {
public:
    // Kept and printed to stderr as "[journal] LINE".
    void write(const std::string& line);
    const std::vector<std::string>& lines() const { return m_lines; }
    bool quiet = false;
    std::function<void(const std::string& line)> sink;

private:
    std::vector<std::string> m_lines;
};

// Game code's Debug.Log.
void logMessage(const std::string& text);

} // namespace engine
