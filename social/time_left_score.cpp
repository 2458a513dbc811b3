#include "social/time_left_score.hpp"

#include "engine/core/components.hpp"

#include <algorithm>
#include <cmath>

VEL_CLASS_TABLE(TimeLeftScore, VEL_FIELD(Clock), VEL_FIELD(Board), VEL_FIELD(ScoreText), VEL_HANDLER(Post))

std::string TimeLeftScore::label(int seconds) {
    return "Seconds left: " + std::to_string(seconds);
}

void TimeLeftScore::switchedOn() {
    // The clock counts whole seconds down from the level's limit; it never shows less than 0.
    const float left = Clock->time;
    m_seconds = std::isfinite(left) ? static_cast<int>(std::clamp(std::floor(left), 0.0f, 1.0e9f)) : 0;
    ScoreText->text = label(m_seconds);
}

void TimeLeftScore::Post() {
    Board->postScore(m_seconds);
}
