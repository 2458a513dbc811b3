// The debug log (game messages, literal texts) and the platform journal (every call that leaves
// the game for the platform). Both print and are kept in memory for scenario checks; a sink, when
// set, also gets every line as printed (the desktop program's log file).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// The debug log stays small however long the game runs: it keeps the last lines only (at least
// kKept of them), and a line written again straight after itself is counted rather than kept or
// printed again ("… repeated N times" follows it, printed at 10, 100, 1000, ... and when another
// line comes). A listener sees every message as written, for exact counts.
class DebugLog {
public:
    static constexpr size_t kKept = 1000;
    static constexpr size_t kLineBytes = 2000; // longer lines are kept cut

    // A game message, printed to stderr as "[log] TEXT".
    void write(const std::string& text);
    // A runtime error caught at a callback boundary; also kept in the log as "error: ...".
    void error(const std::string& text);
    void warning(const std::string& text);
    const std::vector<std::string>& lines() const { return m_lines; }
    // Messages written so far, repeats included.
    long long total() const { return m_total; }
    bool quiet = false; // scenario runner may silence printing
    // Called with every message ("error: ...", "warning: ..." as kept), repeats included.
    std::function<void(const std::string&)> listener;
    // Gets each line as printed (repeats counted as printed), whether or not it is printed.
    std::function<void(const std::string& line)> sink;

private:
    void add(const std::string& line, const std::string& printed);
    void print(const std::string& printed);
    std::vector<std::string> m_lines;
    std::string m_last;      // the last message, whole
    long long m_repeats = 0; // times it came again straight after itself
    long long m_total = 0;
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
