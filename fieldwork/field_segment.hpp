#pragma once

#include <string>

namespace engine {
class GameObject;
}

// Helpers shared by the two field-segment behaviours.
namespace fieldwork {

// Raises the work counter by one and closes the segment: its own box trigger volume goes off.
void countAndClose(engine::GameObject& segment, const char* cls);

} // namespace fieldwork
