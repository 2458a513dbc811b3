#pragma once

#include <optional>
#include <string>

// The player's records of their own, beside the progress keys the levels share: a best time per
// level, the seconds from the level's start to its work being done, under "BestTimeN".
namespace state {

std::string bestTimeKey(int level);
// The stored best time of a level, if there is one.
std::optional<int> bestTime(int level);
// Keeps `seconds` as the level's best time when there is none yet or it is better (smaller);
// true when it was kept.
bool offerBestTime(int level, int seconds);
// Minutes and seconds, "2:05" (below 0: "0:00").
std::string clockText(int seconds);

} // namespace state
