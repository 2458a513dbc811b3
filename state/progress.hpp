#pragma once

// The player's level, play mode and progress as the store holds them, and the unlock rule that
// raises the progress. Every read goes to the store at the moment of the call: a behaviour that
// wants the value of an earlier moment (the unlock rule wants the progress as it stood when the
// level started) keeps that value itself.
namespace state {

// "LevelNumber": the level being played, 1 to 15; 0 when absent. Any other value plays no level.
int storedLevel();

// "LevelUnlocked": the highest level completed; 0 when absent.
int unlockedLevel();

// "Simul" is 1: Simulation (every implement offered, free coupling and uncoupling). Any other
// value, 0 as written, is Arcade (the level's one implement, with an arrow to it).
bool simulationMode();

// The unlock rule, applied at the end of a completion. `levelNumber` and `levelToBe` are
// "LevelNumber" and "LevelUnlocked" as the completing behaviour read them when it started. The
// level just completed is written under "LevelUnlocked" when it is at least `levelToBe`, so
// replaying an earlier level never lowers the progress. The store saves by itself at the end of
// the frame.
void applyUnlockRule(int levelNumber, int levelToBe);

} // namespace state
