#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/fields.hpp"

#include <string>

// The in-level manager of "Level1". The scene holds every level's objects; when it starts, the
// manager reads the level number and the play mode, switches that level's objects on, makes its
// vehicle drivable, sets the time limit and starts the count-down. It also carries the in-level
// buttons (pause, restart, next, menu, sound, steering scheme, instruction OK, the fail panel's
// other games) and the coupling buttons that mount implements on the tractor.
// Objects in Level1.json (level/tools/make_level1.py); tests/scenarios/level/, tests/level/
class Cutter : public engine::Behaviour {
public:
    engine::PlacementRef TractorPosition;        // level 14: the harvester is parked here
    engine::PlacementRef TractorTop;             // level 12: the tractor starts here
    engine::PlacementRef TractorLevel8Transform; // level 8: the tractor starts here
    engine::ObjectList Ads;                      // the fail panel's four other-game panels
    engine::ObjectList TractoTireSet1;
    engine::ObjectList TractorTireSet2;
    engine::ObjectList ArrowTriggers;     // one per level (entry 8 unused)
    engine::ObjectList InstructionPanels; // level n uses entry n - 1
    engine::ObjectList Arrows;            // Arcade guidance arrows, one per implement
    engine::ObjectList Slider;            // progress displays
    engine::ObjectList AttachBtn; // coupling buttons: entry k - 1 couples number k, entry 8 the cutter
    engine::ObjectList EquipmentActivators;
    engine::ObjectList TractorEquipments; // implements as mounted
    engine::ObjectList GroundEquipments;  // implements as they stand on the ground
    engine::ObjectRef AdObject;
    engine::ObjectRef LevelSackOnceTrigger;
    engine::ObjectRef DetachBtn;
    engine::ObjectRef Tractor1;
    engine::ObjectRef Tractor2;
    engine::ObjectRef VolumeOn;
    engine::ObjectRef Volumeoff;
    engine::ObjectRef PausePanel;
    engine::ObjectRef Trailer;
    engine::ObjectRef Rower;
    engine::ObjectRef SeedLine;
    engine::ObjectRef SeedDrop;
    engine::ObjectRef Rower2;
    engine::ObjectRef SeedLine2;
    engine::ObjectRef SeedDrop2;
    engine::ObjectRef WaterTank;
    engine::ObjectRef WaterTank2;
    engine::ObjectRef PestTank;
    engine::ObjectRef PestTank2;
    engine::ObjectRef Lorry;
    engine::ObjectRef Lorry2;
    engine::ObjectRef FarmStart;
    engine::ObjectRef FarmCultivated;
    engine::ObjectRef FarmSeeded;
    engine::ObjectRef FarmLined;
    engine::ObjectRef Harvester;
    engine::ObjectRef Camera; // carries the vehicle camera
    engine::ObjectRef Tractor;
    engine::ObjectRef Emptyharvester;
    engine::ObjectRef StartCutting;
    engine::ObjectRef WheatFulLength;
    engine::ObjectRef WheatHalfCut;
    engine::ObjectRef WheatLast;
    engine::ObjectRef Level3Trigger;
    engine::ObjectRef Farms;
    engine::ObjectRef Level5Trigger;
    engine::ObjectRef Level8Trigger;
    engine::ObjectRef WheatGreen;
    engine::ObjectRef WheatGreenHalfCut;
    engine::ObjectRef LevelFailPanel;
    engine::ObjectRef FarmShapes2;
    engine::ObjectRef WheatLightYellow;
    engine::ObjectRef WheatLightYellowHalfCut;
    engine::ObjectRef TractorNewPosition;
    engine::ObjectRef LevelComplete;
    engine::ObjectRef WaterSprayBtn;
    engine::ObjectRef PestSprayBtn;
    engine::ObjectRef FarmIndicator;
    engine::ObjectRef FarmIndicator2;
    engine::ObjectRef HarvesterCam;
    engine::ObjectRef TractorCam;
    engine::ObjectRef ButtonTrigger;
    engine::ObjectRef LevelCowBackTrigger;
    engine::ObjectRef LevelLogsTrigger;
    engine::ObjectRef TRactorNewAttach;
    engine::ObjectRef TractorGround1;
    engine::ObjectRef TractorGround2;
    engine::ObjectRef LevelTractorTrigger;
    engine::ObjectRef LevelCompleteTractor2;
    engine::ObjectRef TractorCutter;
    engine::ObjectRef GroundCutter;
    engine::ObjectRef WheatLevel11;
    engine::ObjectRef Thresher;
    engine::ObjectRef LevelBaleTrigger;
    engine::ObjectRef Level11Trigger;
    // Seconds left. The level's limit replaces it for levels 1 to 15.
    float time = 0;
    engine::TextLabelRef TimeText;

    void create() override;
    void start() override;
    void update() override;

    // Count-down and the fail panel's rotation (repeating calls).
    void Timer();
    void AdChanger();

    void InstructionOk(int i);
    void Pause();
    void Back();
    void Restart();
    void Next();
    void MainMenu();
    void Quit();
    void SoundOn();
    void SoundOff();
    void ChangeControls();
    void TryGame1();
    void TryGame2();
    void TryGame3();
    void TryGame4();

    // Coupling (cutter_coupling.cpp).
    void Attach(int i);
    void Detach();

    // "时间 : " and the seconds as the shortest decimal that reads back as the same float.
    static std::string timeLabel(float seconds);

    VEL_BEHAVIOUR(Cutter)

private:
    void runLevelRow();
    void modeStep(int k);
    void uncoupleAll();
    void couplingSteps(int i);
    void armLevelTriggers(bool simulation);

    int i = 0; // step of the steering-scheme cycle
    int j = 0; // the other-game panel shown
};

// Pages of the fail panel's four other-game buttons (settings).
namespace trygame_pages {
inline constexpr const char* kPage1 = "page.trygame1";
inline constexpr const char* kPage2 = "page.trygame2";
inline constexpr const char* kPage3 = "page.trygame3";
inline constexpr const char* kPage4 = "page.trygame4";
} // namespace trygame_pages
