/*
 * Shows a hint when the level's implement enters a field region whose counter window is closed.
 * triggerEnter() tests the implement, the window and the shared Told object in turn, and
 * HideHint() removes the hint after the wait.
 */
#include "fieldwork/region_guard.hpp"

#include "engine/core/components.hpp"
#include "fieldwork/field_segment.hpp"
#include "objectives/level_complete_manager.hpp"
#include "state/game_keys.hpp"
#include "state/progress.hpp"

#include <string>

VEL_CLASS_TABLE(RegionGuard, VEL_FIELD(Hint), VEL_FIELD(Told), VEL_FIELD(Region), VEL_FIELD(seconds))

namespace {
// The implement that works the field in a level, or null.
const char* levelImplement(int level) {
    if (level == 1) return tags::kRower;
    if (level == 2) return tags::kSeedLine;
    if (level == 3) return tags::kSeedDrop;
    return nullptr;
}
} // namespace

void RegionGuard::triggerEnter(engine::BoxCollider& other) {
    const char* implement = levelImplement(state::storedLevel());
    if (!implement || other.owner().tag() != implement) return;
    if (fieldwork::regionOpen("Part" + std::to_string(Region), LevelCompleteManager::i)) return;
    // Told is never switched off here, so later entries end at this line, also in other guards
    // that share the object.
    if (Told->activeSelf()) return;
    Told->setActive(true);
    Hint->setActive(true);
    startSequence("HideHint", HideHint());
}

engine::Sequence RegionGuard::HideHint() {
    co_await engine::wait(seconds);
    Hint->setActive(false);
}
