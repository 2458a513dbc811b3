// The settings file: whatever it holds, every setting keeps a value of its kind and range.
#include "engine/core/settings.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Settings s;
    s.loadText(std::string(reinterpret_cast<const char*>(data), size), "settings.json");
    const int w = s.getInt("window.width"), h = s.getInt("window.height");
    if (w < 320 || w > 7680 || h < 240 || h > 4320) std::abort();
    const std::string v = s.getText("vsync");
    if (v != "off" && v != "on" && v != "adaptive") std::abort();
    for (const char* b : {"window.fullscreen", "pauseWhenUnfocused"})
        if (s.getText(b) != "true" && s.getText(b) != "false") std::abort();
    return 0;
}
