/*
 * Keeps one best time per level in the preference store and formats seconds as clock text.
 */
#include "state/records.hpp"

#include "engine/core/prefs.hpp"
#include "engine/core/runtime.hpp"

#include <algorithm>

namespace state {

std::string bestTimeKey(int level) {
    return "BestTime" + std::to_string(level);
}

std::optional<int> bestTime(int level) {
    auto& prefs = engine::rt().prefs();
    const std::string key = bestTimeKey(level);
    // Tells a level without a record from one whose stored time is 0.
    if (!prefs.hasKey(key)) return std::nullopt;
    return prefs.getInt(key);
}

bool offerBestTime(int level, int seconds) {
    auto best = bestTime(level);
    // A tie is not kept: against 90, only 89 or less is.
    if (best && *best <= seconds) return false;
    engine::rt().prefs().setInt(bestTimeKey(level), seconds);
    return true;
}

std::string clockText(int seconds) {
    seconds = std::max(0, seconds);
    std::string s = std::to_string(seconds % 60);
    return std::to_string(seconds / 60) + ":" + (s.size() < 2 ? "0" + s : s);
}

} // namespace state
