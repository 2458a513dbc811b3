// Small file and JSON helpers shared by the store, the settings, the scene loader and the scenario
// runner: the one way the game reads a file it did not write itself.
#pragma once

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace engine::jsonutil {

using Json = nlohmann::json;

// Sizes beyond which a file is refused rather than read.
inline constexpr size_t kSmallFileLimit = size_t(1) << 20;  // store and settings: 1 MB
inline constexpr size_t kSceneFileLimit = size_t(32) << 20; // one scene, include or prefab file
inline constexpr size_t kScriptFileLimit = size_t(8) << 20; // a scenario or walkthrough
// How deep arrays and objects may nest in any file the game reads.
inline constexpr int kMaxDepth = 64;

struct ReadLimits {
    size_t maxBytes = kSmallFileLimit;
    // false: a symbolic link as the last part of the path is refused instead of followed.
    bool followLink = true;
};

// Reads a whole regular file of at most limits.maxBytes. Anything else (a folder, a named pipe, a
// device, a socket, a file too large) is refused without blocking or reading it. On failure
// returns false and puts the reason in `err` ("No such file or directory", "is a folder, not a
// file", "is larger than 1 MB", ...). errnoOut, when given, gets the errno of a failed open.
bool readFile(const std::string& path, std::string& out, std::string& err, const ReadLimits& limits = {},
              int* errnoOut = nullptr);

// Parses JSON text, nesting at most maxDepth deep. Never throws and never recurses on the input.
// On failure returns false and puts the place and the fault in `err`: "line L, column C: POINTER:
// what" for text that does not parse or a number out of range, "POINTER: nested deeper than 64
// levels" for nesting (POINTER is the JSON pointer of the value being read, left out at the top).
bool parse(const std::string& text, Json& out, std::string& err, int maxDepth = kMaxDepth);

// Writes `content` to `path` atomically: a temporary file beside it, made afresh under a unique
// name (never following or reusing one that is there), is written and flushed to disk, renamed over
// `path`, and the folder is flushed. Creates missing folders. Before the rename, `beforeReplace`
// (when given) runs with `path` still holding the old content (the store keeps its backups there).
bool writeFileAtomic(const std::string& path, const std::string& content, std::string& err,
                     const std::function<void()>& beforeReplace = {});

// The stem of the temporary files writeFileAtomic makes for `path` (PATH.tmp, then a unique
// ending). A file by that stem, or starting with it and a '-', is left over from a save that was
// cut off.
std::string tempFileFor(const std::string& path);
bool isTempFileOf(const std::string& path, const std::string& candidate);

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

// A byte count for messages: "1 MB", "32 MB", "512 bytes".
std::string sizeText(size_t bytes);

} // namespace engine::jsonutil
