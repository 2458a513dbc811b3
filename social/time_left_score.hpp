#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/fields.hpp"
#include "level/level_guide.hpp"
#include "social/leaderboard_manager.hpp"

// The score a completed level posts: the time left that its completion panel shows (the level's
// clock when the work was done; it runs on behind the panel), in whole seconds, through the
// leaderboard. Bound to the panel's Post score button.
// Objects in level1/ui.json (level/tools/make_ui.py); tests/scenarios/social/
class TimeLeftScore : public engine::Behaviour {
public:
    engine::BehaviourRef<LevelGuide> Guide;
    engine::BehaviourRef<LeaderboardManager> Board;

    void Post();

    // Whole seconds, as the panel's clock text rounds them; never below 0.
    static int seconds(float left);

    VEL_BEHAVIOUR(TimeLeftScore)
};
