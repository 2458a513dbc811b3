/*
 * Decides by the work counter whether a region takes work, and counts and closes a worked segment.
 */
#include "fieldwork/field_segment.hpp"

#include "engine/core/components.hpp"
#include "engine/core/fields.hpp"
#include "objectives/level_complete_manager.hpp"
#include "state/game_keys.hpp"

namespace fieldwork {

bool regionOpen(const std::string& region, int n) {
    // Both ends are inclusive: at 18 Part1 and Part2 are both open, at 30 Part2 and Part3. An
    // unknown tag is closed at every count.
    if (region == tags::kPart1) return n <= 18;
    if (region == tags::kPart2) return n >= 18 && n <= 30;
    if (region == tags::kPart3) return n >= 30 && n <= 48;
    return false;
}

void countAndClose(engine::GameObject& segment, const char* cls) {
    ++LevelCompleteManager::i;
    auto* volume = segment.get<engine::BoxCollider>();
    if (!volume)
        throw engine::GameError(std::string(cls) + ": the segment '" + segment.path() +
                                "' has no BoxCollider of its own");
    volume->setEnabled(false);
}

} // namespace fieldwork
