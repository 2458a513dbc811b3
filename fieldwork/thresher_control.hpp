#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/fields.hpp"

// The thresher's volume. The tractor backing its hitch in is put at its working place and held
// there (its body kinematic, its controller left on); the view goes to the thresher camera and
// the worker comes out with the first pile of wheat. Then the buttons lead, one at a time: carry
// a pile (8 s), run the thresher (batches of 9, 7 and 11 s that build the two output heaps), three
// times; then three straw bales, each lowering the first heap by 0.95 m; then the ending: the
// farmers, and 4 s later the completion panel and the stored progress. The tractor's front in the
// volume shows the reverse-only hint; any body leaving hides it.
// Objects in level1/harvest.json (fieldwork/tools/make_harvest.py); tests/scenarios/fieldwork/thresher.scn
class ThresherControl : public engine::Behaviour {
public:
    engine::ObjectRef Farmers;
    engine::ObjectRef ReverseOnly;
    engine::ObjectRef Arrow; // the guide arrow to the thresher
    engine::ObjectRef LevelComplete;
    engine::ObjectRef Man;
    engine::ObjectRef WHeat1; // the first output heap (with an animator)
    engine::ObjectRef Wheat2; // the second output heap (with an animator)
    engine::ObjectRef Particle1;
    engine::ObjectRef Particle2;
    engine::ObjectRef HandWheet; // the wheat in the worker's arms
    engine::ObjectRef FloorWheet;
    engine::ObjectRef FloorWheet2;
    engine::ObjectRef FloorWheet3;
    engine::ObjectRef Tractor;
    engine::ObjectRef Shaft;
    engine::ObjectRef UpperShaft;
    engine::ObjectRef CameraMain;
    engine::ObjectRef Camera2; // the thresher camera
    engine::ObjectRef ButtonWalk;
    engine::ObjectRef ButtonStartThresser;
    engine::ObjectRef ButtonSpawnBails;
    engine::PlacementRef ThresherTransform; // the tractor's working place
    engine::AnimatorRef ManAnim;
    engine::AnimatorRef ShaftAnim;
    engine::AnimatorRef UpperShaftAnim;
    engine::AnimatorRef CameraAnim;
    engine::ObjectList Strawbale; // three bales, placed and hidden

    void start() override;
    void update() override {}
    void triggerEnter(engine::BoxCollider& other) override;
    void triggerLeave(engine::BoxCollider& other) override;

    void StartWalking();
    void StartThressher();
    void SpawnBails();

    VEL_BEHAVIOUR(ThresherControl)

private:
    engine::Sequence Delay();
    engine::Sequence Delay2();
    engine::Sequence LevelCompleteFunc();
    // Both threshing effects on or off.
    void effects(bool on);
    // The first heap goes down by one bale.
    void lowerHeap();

    int LevelNumber = 0; // "LevelNumber" when the scene started
    int LevelToBe = 0;   // "LevelUnlocked" when the scene started
    int i = 0;           // threshing batches done, 0 to 3
    int j = 0;           // the next bale, 0 to 2
};
