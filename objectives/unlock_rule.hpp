#pragma once

namespace engine {
class GameObject;
}

// Progress recording shared by every behaviour that completes a level.
//
// `levelNumber` and `levelToBe` are "LevelNumber" and "LevelUnlocked" as the completing behaviour
// read them when it started. The level just completed is written under "LevelUnlocked" when it is
// at least the stored value, so replaying an earlier level never lowers the progress. The store
// saves by itself at the end of the frame.
void applyUnlockRule(int levelNumber, int levelToBe);

// Freezing a vehicle: its controller off, then its rigid body kinematic. `vehicle` must carry
// both; `cls` and `field` name the reference in the error otherwise.
void freezeVehicle(engine::GameObject& vehicle, const char* cls, const char* field);
