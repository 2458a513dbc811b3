// What the fuzz targets share: a scratch folder on a memory file system when there is one (the
// store's saves flush to disk), and a way to write an input to a file.
#pragma once

#include "engine/core/temp_folder.hpp"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace fuzzing {

inline engine::TempFolder& scratch() {
    static const bool memory = [] {
        struct stat st {};
        if (std::getenv("TMPDIR") || ::stat("/dev/shm", &st) != 0 || !S_ISDIR(st.st_mode)) return false;
        return ::setenv("TMPDIR", "/dev/shm", 1) == 0;
    }();
    (void)memory;
    static engine::TempFolder folder("vellaria-fuzz");
    if (!folder.ok()) std::abort();
    return folder;
}

inline void writeFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline void writeFile(const std::string& path, const std::string& text) {
    writeFile(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

} // namespace fuzzing
