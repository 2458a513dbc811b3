/*
 * Writes stamped lines to one file and starts it anew when the next line would pass the cap. The
 * constructor, and write() at the cap, go through begin(), which opens the new file. A fault in
 * opening or writing ends in fail(), which leaves m_file null, and from then on write() does
 * nothing.
 */
#include "app/log_file.hpp"

#include "engine/core/json_util.hpp"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

LogFile::LogFile(std::string path, std::size_t cap) : m_path(std::move(path)), m_cap(cap) {
    if (m_path.empty()) {
        fail("no folder for the log file (neither XDG_STATE_HOME nor HOME is set)");
        return;
    }
    std::error_code ec;
    fs::create_directories(fs::path(m_path).parent_path(), ec);
    if (ec) {
        fail("cannot make " + fs::path(m_path).parent_path().string() + ": " + ec.message());
        return;
    }
    begin();
}

void LogFile::fail(const std::string& fault) {
    m_fault = "log: " + fault;
    std::fprintf(stderr, "warning: %s\n", m_fault.c_str());
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
}

LogFile::~LogFile() {
    if (m_file) std::fclose(m_file);
}

std::string LogFile::defaultPath() {
    const std::string base = engine::jsonutil::xdgDir("XDG_STATE_HOME", ".local/state");
    return base.empty() ? std::string() : base + "/vellaria/vellaria.log";
}

void LogFile::begin() {
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
    std::error_code ec;
    if (fs::exists(m_path, ec)) fs::rename(m_path, m_path + ".1", ec);
    m_file = std::fopen(m_path.c_str(), "w");
    m_size = 0;
    if (!m_file) fail("cannot write " + m_path + ": " + std::strerror(errno));
}

void LogFile::write(const std::string& line) {
    if (!m_file) return;
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char stamp[32];
    const std::size_t n = std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &tm);
    // The stamp is 20 bytes and the newline 1: at a cap of 100 with 85 bytes written, a 10-byte
    // line would reach 116, so a new file is begun first. The m_size test lets a line longer than
    // the cap into a fresh file.
    if (m_size > 0 && m_size + n + line.size() + 1 > m_cap) begin();
    if (!m_file) return;
    // Flushed line by line, so that a write error shows up with the line that met it.
    if (std::fprintf(m_file, "%s%s\n", stamp, line.c_str()) < 0 || std::fflush(m_file) != 0) {
        fail("cannot write " + m_path + ": " + std::strerror(errno));
        return;
    }
    m_size += n + line.size() + 1;
}
