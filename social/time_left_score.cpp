/*
 * Posts the guide's time at completion as a whole-second score.
 */
#include "social/time_left_score.hpp"

#include <cmath>

VEL_CLASS_TABLE(TimeLeftScore, VEL_FIELD(Guide), VEL_FIELD(Board), VEL_HANDLER(Post))

int TimeLeftScore::seconds(float left) {
    if (!std::isfinite(left) || left <= 0) return 0;
    // The cap keeps huge times within int; 12.6 gives 13.
    return static_cast<int>(std::lround(std::fmin(left, 1.0e9f)));
}

void TimeLeftScore::Post() {
    Board->postScore(seconds(Guide->timeLeftAtCompletion()));
}
