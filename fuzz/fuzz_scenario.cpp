// The text layer of scenario files: splitting lines, selectors, numbers and waits. Only their own
// errors may come out.
#include "engine/scenario/script.hpp"
#include "engine/scenario/selector.hpp"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace engine::scenario;
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string::npos) nl = text.size();
        const std::string line = text.substr(start, nl - start);
        start = nl + 1;
        std::vector<Token> toks;
        try {
            toks = tokenize(line);
        } catch (const ScriptError&) {
            continue;
        }
        joinTokens(toks);
        for (const Token& t : toks) {
            // Each word goes where a command would send it; words that cannot be a selector or a
            // number are not tried as one (a refusal is an exception, and exceptions are slow).
            const char c = t.text.empty() ? 0 : t.text[0];
            if (c == '/' || c == '#' || c == '@' || c == '>' || c == '$' ||
                t.text.find('=') != std::string::npos) {
                try {
                    parseSelector(t.text);
                } catch (const ScriptError&) {
                } catch (const SelectError&) {
                }
            }
            if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') {
                try {
                    waitFrames(parseNumber(t.text, "n"), 1.0 / 60);
                } catch (const ScriptError&) {
                }
                try {
                    parseInt(t.text, "n");
                } catch (const ScriptError&) {
                }
            }
            textMatches(t.text, line);
        }
    }
    return 0;
}
