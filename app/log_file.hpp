// The log file of a windowed run: $XDG_STATE_HOME/vellaria/vellaria.log (else
// ~/.local/state/vellaria/vellaria.log), each line stamped with the local time.
//
// It is kept small: when a run starts, the last run's file becomes vellaria.log.1 (the one old
// file kept, replacing the one before), and a file that grows past its cap during a run is moved
// there in the same way and begun anew. A log that cannot be written costs the game nothing: the
// fault is printed once as a warning and the lines go to stderr only.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

class LogFile {
public:
    static constexpr std::size_t kDefaultCap = 1 << 20;

    explicit LogFile(std::string path, std::size_t cap = kDefaultCap);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // $XDG_STATE_HOME/vellaria/vellaria.log, else under ~/.local/state; "" without either.
    static std::string defaultPath();

    void write(const std::string& line);
    bool open() const { return m_file != nullptr; }
    const std::string& path() const { return m_path; }
    // Why the file could not be opened or written ("" when it could).
    const std::string& fault() const { return m_fault; }

private:
    void begin();
    void fail(const std::string& fault);
    std::string m_path;
    std::size_t m_cap;
    std::size_t m_size = 0;
    std::FILE* m_file = nullptr;
    std::string m_fault;
};
