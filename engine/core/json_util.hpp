// Small file and JSON helpers shared by the store, the settings and the scene loader.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine::jsonutil {

using Json = nlohmann::json;

// Reads a whole file. On failure returns false and puts the reason in `err`
// ("No such file or directory", "is a folder", ...).
bool readFile(const std::string& path, std::string& out, std::string& err);

// Parses JSON text. On failure returns false and puts "line L, column C: what" in `err`.
bool parse(const std::string& text, Json& out, std::string& err);

// Writes `content` to `path` atomically: a temporary file beside it is written and flushed to
// disk, renamed over `path`, and the folder is flushed. Creates missing folders.
bool writeFileAtomic(const std::string& path, const std::string& content, std::string& err);

// The temporary file writeFileAtomic uses for `path`.
std::string tempFileFor(const std::string& path);

// mkdir -p.
bool makeDirs(const std::string& dir, std::string& err);

// One JSON pointer token, escaped ("a/b" -> "a~1b").
std::string pointerToken(const std::string& key);
inline std::string child(const std::string& ptr, const std::string& key) {
    return ptr + "/" + pointerToken(key);
}
inline std::string child(const std::string& ptr, size_t index) {
    return ptr + "/" + std::to_string(index);
}

// A short rendering of a value for error messages (long values are cut).
std::string brief(const Json& v);
// "a number", "a text", "an array", ... for error messages.
const char* typeName(const Json& v);

// An XDG base folder: $ENV when set and absolute, else $HOME/fallback ("" when neither is set).
std::string xdgDir(const char* env, const char* fallback);

std::string folderOf(const std::string& path);

} // namespace engine::jsonutil
