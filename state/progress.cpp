/*
 * Reads the progress from the preference store on each call and writes it back through the unlock
 * rule.
 */
#include "state/progress.hpp"

#include "engine/core/prefs.hpp"
#include "engine/core/runtime.hpp"
#include "state/game_keys.hpp"

namespace state {

namespace {
int stored(const char* key) {
    return engine::rt().prefs().getInt(key);
}
} // namespace

int storedLevel() {
    return stored(prefkey::kLevelNumber);
}

int unlockedLevel() {
    return stored(prefkey::kLevelUnlocked);
}

bool simulationMode() {
    return stored(prefkey::kSimul) == playmode::kSimulation;
}

void applyUnlockRule(int levelNumber, int levelToBe) {
    // With levelToBe 3, completing level 2 writes nothing, while level 4 stores 4.
    if (levelNumber >= levelToBe) engine::rt().prefs().setInt(prefkey::kLevelUnlocked, levelNumber);
}

} // namespace state
