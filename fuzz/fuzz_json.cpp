// The JSON reading path: never a crash, never recursion on the input; what it accepts writes out and
// reads back the same; what it refuses has a short message.
#include "engine/core/json_util.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::jsonutil::Json j;
    std::string err;
    if (engine::jsonutil::parse(text, j, err)) {
        engine::jsonutil::Json again;
        std::string err2;
        if (!engine::jsonutil::parse(j.dump(), again, err2) || again != j) std::abort();
        engine::jsonutil::brief(j);
    } else if (err.empty() || err.size() > 1000) {
        std::abort();
    }
    return 0;
}
