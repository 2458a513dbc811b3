#pragma once

#include <string>

namespace engine {
class GameObject;
}

// Helpers shared by the two field-segment behaviours.
namespace fieldwork {

// The work counter's window in which a region ("Part1", "Part2", "Part3") of the ploughing field
// accepts work. The windows meet at 18 and 30.
bool regionOpen(const std::string& region, int n);

// Raises the work counter by one and closes the segment: its own box trigger volume goes off.
void countAndClose(engine::GameObject& segment, const char* cls);

} // namespace fieldwork
