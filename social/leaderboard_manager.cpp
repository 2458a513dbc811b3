/*
 * Passes score and achievement requests to the platform's social service. start asks for a sign-in
 * once per run, guarded by a static flag that the instances share. The handlers then post a score
 * or open a screen, and the callbacks for sign-in and posting only log the result.
 */
#include "social/leaderboard_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/platform.hpp"
#include "engine/core/runtime.hpp"

#include <cstdint>

bool LeaderboardManager::once = false;

VEL_CLASS_TABLE(LeaderboardManager, VEL_FIELD(leaderboard), VEL_HANDLER(postScore),
                VEL_HANDLER(showAchievement), VEL_HANDLER(showLeaderboard))

namespace {
// The flag outlives an instance, so the registry's static reset is what clears it.
const bool s_resetRegistered = [] {
    engine::ClassRegistry::instance().addStaticReset([] { LeaderboardManager::once = false; });
    return true;
}();
} // namespace

void LeaderboardManager::start() {
    if (once) return;
    // Set before asking, so a failed sign-in is not asked for again in this run.
    once = true;
    engine::rt().platform().socialSignIn(
        *this, [](bool success) { engine::logMessage(success ? "Login Success" : "Login Failed"); });
}

void LeaderboardManager::postScore(int score) {
    auto& platform = engine::rt().platform();
    // Without a sign-in the score is dropped, not queued. The two show handlers make their calls
    // without this test.
    if (!platform.socialSignedIn()) return;
    platform.socialReport(leaderboard, static_cast<std::int64_t>(score), *this, [](bool success) {
        engine::logMessage(success ? "Score post Success" : "Score post Failed");
    });
}

void LeaderboardManager::showAchievement() {
    engine::logMessage("Achievements");
    engine::rt().platform().socialAchievements();
}

void LeaderboardManager::showLeaderboard() {
    engine::logMessage("learderboard");
    engine::rt().platform().socialLeaderboard(leaderboard);
}
