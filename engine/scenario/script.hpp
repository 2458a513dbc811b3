// The text layer of scenario files: splitting lines into words, numbers, text patterns and the
// frame count of a wait. Pure functions, no runtime needed.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::scenario {

// A line that cannot be understood (bad quoting, a malformed number or selector).
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Token {
    std::string text;
    bool quoted = false; // written in double quotes (a text, never a keyword)
    bool operator==(const Token&) const = default;
};

// Splits one line into words. Words are separated by spaces or tabs; "double quotes" hold a text
// with spaces, with \" and \\ as escapes (\* stays as it is: in a pattern it is a plain star). A
// comment starts at a `#` that is the first character of the line or a word of its own (`#Class`
// is a selector, not a comment).
std::vector<Token> tokenize(const std::string& line);

// Writes a token back as it would appear in a file (quotes and escapes restored).
std::string quoteToken(const Token& t);
std::string joinTokens(const std::vector<Token>& toks, size_t from = 0, size_t to = std::string::npos);

// Strict decimal numbers: the whole word must be the number. A number out of range (beyond a
// float, beyond 64 bits) is a ScriptError too.
double parseNumber(const std::string& word, const char* what);
std::int64_t parseInt(const std::string& word, const char* what);

// on/off, yes/no as used by checks and `switch`.
bool parseOnOff(const std::string& word);
bool parseYesNo(const std::string& word);

// Frames that `wait SECONDS` runs: the seconds divided by the frame time, rounded up, where a
// quotient within a relative 1e-9 of a whole number counts as that number (1 s at 1/60 s is 60).
// More than kMaxFrames is a ScriptError.
inline constexpr long kMaxFrames = 2147483647;
long waitFrames(double seconds, double frameTime);

// TEXT or LINE patterns: `*` anywhere matches any run of characters (none included), `\*` is a
// plain star; a pattern without a star matches the whole text only.
bool textMatches(const std::string& pattern, const std::string& text);

} // namespace engine::scenario
