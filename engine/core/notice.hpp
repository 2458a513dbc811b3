// A notice: what the player is told in words, and how it reads (good news, a warning, an error).
#pragma once

#include <string>

namespace engine {

enum class NoticeKind { Info, Warning, Error };

struct Notice {
    std::string text; // "" for none
    NoticeKind kind = NoticeKind::Warning;
};

} // namespace engine
