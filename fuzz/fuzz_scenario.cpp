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
            try {
                parseSelector(t.text);
            } catch (const ScriptError&) {
            } catch (const SelectError&) {
            }
            try {
                waitFrames(parseNumber(t.text, "n"), 1.0 / 60);
            } catch (const ScriptError&) {
            }
            try {
                parseInt(t.text, "n");
            } catch (const ScriptError&) {
            }
            textMatches(t.text, line);
        }
    }
    return 0;
}
