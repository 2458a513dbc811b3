#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/fields.hpp"
#include "level/cutter.hpp"
#include "social/leaderboard_manager.hpp"

// The score a completed level posts: the whole seconds left on the level's clock when the
// completion panel came up (the clock runs on behind the panel, the score does not). It shows
// on the panel and its button posts it through the leaderboard.
// Objects in level1/ui.json (level/tools/make_ui.py); tests/scenarios/social/
class TimeLeftScore : public engine::Behaviour {
public:
    engine::BehaviourRef<Cutter> Clock;
    engine::BehaviourRef<LeaderboardManager> Board;
    engine::TextLabelRef ScoreText;

    void switchedOn() override;

    void Post();

    // "Seconds left: N".
    static std::string label(int seconds);

    VEL_BEHAVIOUR(TimeLeftScore)

private:
    int m_seconds = 0;
};
