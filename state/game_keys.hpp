#pragma once

// The names that tie the game's scenes together: preference keys, scene names and the tags that
// trigger behaviours compare. Everything that crosses a scene change goes through the store.

namespace prefkey {
// int: the level being played, 1 to 15; anything else plays no level.
inline constexpr const char* kLevelNumber = "LevelNumber";
// int: the highest level completed; levels 1 to this + 1 are open. Only ever rises.
inline constexpr const char* kLevelUnlocked = "LevelUnlocked";
// int: 1 = Simulation, anything else (0 is written) = Arcade.
inline constexpr const char* kSimul = "Simul";
// int: 1 = sound on, 2 = sound off, absent = never chosen (volume left alone).
inline constexpr const char* kSoundOn = "SoundOn";
// int: the tractor shown last in tractor selection (1 or 2); nothing reads it in a level.
inline constexpr const char* kTractors = "Tractors";
// int: which truck the mini-map follows (1 or 2).
inline constexpr const char* kTruck = "Truck";
// text: present once the player has agreed to the privacy terms.
inline constexpr const char* kIsFirstPlay = "isFirstPlay";
} // namespace prefkey

namespace scenes {
inline constexpr const char* kMain = "Main";
inline constexpr const char* kLevelSelection = "LevelSelection";
inline constexpr const char* kLevel1 = "Level1";
} // namespace scenes

// Play modes stored under "Simul".
namespace playmode {
inline constexpr int kSimulation = 1;
inline constexpr int kArcade = 0;
} // namespace playmode

// Tags compared by exact, case-sensitive equality.
namespace tags {
// Bodies on the tractor.
inline constexpr const char* kAttach = "Attach";   // rear hitch
inline constexpr const char* kAttach2 = "Attach2"; // front hitch (the cutter)
inline constexpr const char* kFront = "Front";     // front of the tractor
// Implements: the working part of a mounted implement, and its coupling volume on the ground.
inline constexpr const char* kRower = "Rower"; // plough
inline constexpr const char* kSeedLine = "SeedLine";
inline constexpr const char* kSeedDrop = "SeedDrop";
inline constexpr const char* kWaterTank = "WaterTank";
inline constexpr const char* kPestTank = "PestTank";
inline constexpr const char* kLorry = "Lorry";
inline constexpr const char* kTractor = "Tractor";
inline constexpr const char* kCutter = "Cutter";
// Field regions.
inline constexpr const char* kPart1 = "Part1";
inline constexpr const char* kPart2 = "Part2";
inline constexpr const char* kPart3 = "Part3";
// Wheat pieces.
inline constexpr const char* kWheat = "Wheat";
inline constexpr const char* kWheat2 = "Wheat2";
inline constexpr const char* kWheat3 = "Wheat3";
// Hauling.
inline constexpr const char* kFillTrigger = "FillTrigger";
inline constexpr const char* kTriggerChange = "TriggerChange";
inline constexpr const char* kTractorChange = "TractorChange";
inline constexpr const char* kLevel10 = "Level10";
// Only the unfinished tractor trigger compares it.
inline constexpr const char* kPlayer = "Player";
} // namespace tags
