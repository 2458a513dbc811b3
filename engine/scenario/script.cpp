/*
 * Turns the text of scenario lines into words, numbers, switches, frame counts and pattern
 * matches, and back into text for messages. The functions share no state, and malformed input
 * leaves them as a ScriptError rather than as a default value. The one agreement between them is
 * the escaped star: tokenize keeps `\*` as two characters, quoteToken writes it back unchanged,
 * and textMatches finally reads it as a plain star.
 */
#include "engine/scenario/script.hpp"

#include "engine/core/number_text.hpp"

#include <cfloat>
#include <charconv>
#include <cmath>

namespace engine::scenario {

namespace {
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}
} // namespace

std::vector<Token> tokenize(const std::string& line) {
    std::vector<Token> out;
    size_t i = 0;
    const size_t n = line.size();
    while (i < n) {
        while (i < n && isBlank(line[i]))
            ++i;
        if (i >= n) break;
        // The first word of a line cannot start with '#', even after an indent: `#Door` alone is a
        // comment, while in `click #Door` it is a word. `click # Door` ends at the '#'.
        if (line[i] == '#' && (out.empty() || i + 1 >= n || isBlank(line[i + 1]))) break;
        Token t;
        if (line[i] == '"') {
            const size_t open = i;
            // Set before the text is read, so that "" still yields a token, with empty text, and a
            // quoted word can be told from a keyword.
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < n) {
                char c = line[i];
                if (c == '\\') {
                    if (i + 1 < n && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                        t.text += line[i + 1];
                        i += 2;
                        continue;
                    }
                    if (i + 1 < n && line[i + 1] == '*') { // kept for the pattern: a plain star
                        t.text += "\\*";
                        i += 2;
                        continue;
                    }
                    throw ScriptError("bad escape in text at column " + std::to_string(i + 1) +
                                      " (only \\\", \\\\ and \\* are allowed)");
                }
                if (c == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                t.text += c;
                ++i;
            }
            if (!closed)
                throw ScriptError("unterminated text starting at column " + std::to_string(open + 1));
            // Without this check `"a"b` would silently split into two words.
            if (i < n && !isBlank(line[i]))
                throw ScriptError("text closed at column " + std::to_string(i) +
                                  " must be followed by a space");
        } else {
            while (i < n && !isBlank(line[i])) {
                if (line[i] == '"')
                    throw ScriptError("unexpected quote inside a word at column " + std::to_string(i + 1));
                t.text += line[i++];
            }
        }
        out.push_back(std::move(t));
    }
    return out;
}

std::string quoteToken(const Token& t) {
    if (!t.quoted) return t.text;
    std::string s = "\"";
    for (size_t i = 0; i < t.text.size(); ++i) {
        char c = t.text[i];
        // A backslash before a star is left single, since doubling it would change the text that
        // tokenize reads back.
        bool plainStar = c == '\\' && i + 1 < t.text.size() && t.text[i + 1] == '*'; // \* as written
        if ((c == '"' || c == '\\') && !plainStar) s += '\\';
        s += c;
    }
    return s + "\"";
}

std::string joinTokens(const std::vector<Token>& toks, size_t from, size_t to) {
    std::string s;
    // `to` is exclusive and may lie past the end, which lets the default npos mean all the
    // remaining tokens.
    for (size_t i = from; i < toks.size() && i < to; ++i) {
        if (!s.empty()) s += ' ';
        s += quoteToken(toks[i]);
    }
    return s;
}

double parseNumber(const std::string& word, const char* what) {
    double v = 0;
    const char* b = word.data();
    const char* e = b + word.size();
    if (b != e && *b == '+') ++b;
    auto [p, ec] = parseFixed(b, e, v);
    // An out-of-range result passes this test so that the next one can report it in its own words.
    // The p != e part refuses trailing characters, as in "12abc".
    if (word.empty() || (ec != std::errc() && ec != std::errc::result_out_of_range) || p != e)
        throw ScriptError(std::string(what) + ": '" + word + "' is not a decimal number");
    // Every number of a scenario fits a float (positions, values, seconds).
    if (ec == std::errc::result_out_of_range || !(std::fabs(v) <= FLT_MAX))
        throw ScriptError(std::string(what) + ": '" + word + "' is out of range");
    return v;
}

std::int64_t parseInt(const std::string& word, const char* what) {
    std::int64_t v = 0;
    const char* b = word.data();
    const char* e = b + word.size();
    // from_chars takes a minus sign but no plus sign, so the plus is skipped here; a lone "+" then
    // leaves nothing to read and is refused.
    if (b != e && *b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, v, 10);
    if (word.empty() || (ec != std::errc() && ec != std::errc::result_out_of_range) || p != e)
        throw ScriptError(std::string(what) + ": '" + word + "' is not a whole number");
    if (ec == std::errc::result_out_of_range)
        throw ScriptError(std::string(what) + ": '" + word + "' is out of range");
    return v;
}

bool parseOnOff(const std::string& word) {
    if (word == "on") return true;
    if (word == "off") return false;
    throw ScriptError("expected on or off, got '" + word + "'");
}

bool parseYesNo(const std::string& word) {
    if (word == "yes") return true;
    if (word == "no") return false;
    throw ScriptError("expected yes or no, got '" + word + "'");
}

long waitFrames(double seconds, double frameTime) {
    // Written as a negation so that NaN, which fails every comparison, is refused too; the tests
    // below do the same.
    if (!(frameTime > 0)) throw ScriptError("frame time must be positive");
    if (!(seconds >= 0)) throw ScriptError("cannot wait a negative time");
    const double q = seconds / frameTime;
    if (!(q <= double(kMaxFrames)))
        throw ScriptError("a wait of " + std::to_string(seconds) + " s is more than " +
                          std::to_string(kMaxFrames) + " frames");
    const double whole = std::round(q);
    // Division noise must not cost a frame: a quotient of 60.00000000001 gives 60, while 60.5 goes
    // on to ceil and gives 61. The fmax keeps the tolerance from shrinking to nothing near zero.
    if (std::fabs(q - whole) <= 1e-9 * std::fmax(1.0, whole)) return static_cast<long>(whole);
    return static_cast<long>(std::ceil(q));
}

bool textMatches(const std::string& pattern, const std::string& text) {
    // The pattern's plain pieces, between its stars.
    std::vector<std::string> pieces(1);
    // Each unescaped star starts a new piece, so `a\*b*c` becomes "a*b" and "c". A backslash
    // before another character is an ordinary character.
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '\\' && i + 1 < pattern.size() && pattern[i + 1] == '*') {
            pieces.back() += '*';
            ++i;
        } else if (pattern[i] == '*') {
            pieces.emplace_back();
        } else {
            pieces.back() += pattern[i];
        }
    }
    if (pieces.size() == 1) return pieces[0] == text;
    const std::string& head = pieces.front();
    const std::string& tail = pieces.back();
    // Head and tail may not share characters: `ab*ba` needs at least four, so it does not match
    // "aba".
    if (text.size() < head.size() + tail.size()) return false;
    if (text.compare(0, head.size(), head) != 0) return false;
    const size_t end = text.size() - tail.size();
    if (text.compare(end, tail.size(), tail) != 0) return false;
    // Each piece between stars at its first place after the one before: if that fails, every
    // later place fails too.
    size_t pos = head.size();
    // For `a*b*c` on "aXbYc", pos starts at 1 and end is 4; "b" is found at 2 and ends at 3, so it
    // fits before the tail. Two stars in a row leave an empty piece, which is found at pos and
    // changes nothing.
    for (size_t k = 1; k + 1 < pieces.size(); ++k) {
        size_t found = text.find(pieces[k], pos);
        if (found == std::string::npos || found + pieces[k].size() > end) return false;
        pos = found + pieces[k].size();
    }
    return true;
}

} // namespace engine::scenario
