// A fresh folder under /tmp for one test, removed with everything in it at the end (or at the next
// run, when the test was killed).
#pragma once

#include "engine/core/temp_folder.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

class TempDir {
public:
    TempDir() : m_folder("vellaria-test") {
        if (!m_folder.ok()) throw std::runtime_error("cannot make a temporary folder: " + m_folder.error());
        m_path = m_folder.path();
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& rel) const { return m_path + "/" + rel; }

    static void write(const std::string& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) throw std::runtime_error("cannot write " + path);
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static bool exists(const std::string& path) {
        struct stat st {};
        return ::lstat(path.c_str(), &st) == 0;
    }

private:
    engine::TempFolder m_folder; // removed at the end, links never followed
    std::string m_path;
};
