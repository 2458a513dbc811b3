#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/fields.hpp"

#include <string>

// The social platform: signs the local player in once per run of the game (however often its
// scenes load, however many of these there are), posts scores to `leaderboard` while signed in,
// and opens the platform's screens. Failures are only logged.
// Objects in main/menu.json (frontend/tools/make_menu.py) and level1/ui.json
// (level/tools/make_ui.py); tests/scenarios/social/
class LeaderboardManager : public engine::Behaviour {
public:
    std::string leaderboard;
    // Sign-in was asked for in this run; never cleared.
    static bool once;

    void start() override;

    // Dropped without a word unless the player is signed in.
    void postScore(int score);
    void showAchievement();
    void showLeaderboard();

    VEL_BEHAVIOUR(LeaderboardManager)
};
