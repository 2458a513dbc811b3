/*
 * Sets up one level in a scene that holds them all, then runs its clock and buttons. create clears
 * what the last level left behind, start switches on the stored level's objects and gives time its
 * limit, and Timer takes off a second at a time until update finds none left and opens the fail
 * panel. The limit has to be written before the first update, because time defaults to 0 and 0
 * counts as lost. Steering flags and time scale belong to the runtime, so they outlast this object
 * unless they are set back.
 */
#include "level/cutter.hpp"

#include "engine/core/components.hpp"
#include "engine/core/number_text.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/settings.hpp"
#include "host/my_ad_controller.hpp"
#include "state/game_keys.hpp"
#include "state/pages.hpp"
#include "state/progress.hpp"
#include "state/sound.hpp"
#include "state/vehicles.hpp"

// Timer and AdChanger are scheduled and cancelled by name, so the names listed here and the
// strings in start, update, Restart and MainMenu have to change together.
VEL_CLASS_TABLE(Cutter, VEL_FIELD(TractorPosition), VEL_FIELD(TractorTop), VEL_FIELD(TractorLevel8Transform),
                VEL_FIELD(Ads), VEL_FIELD(TractoTireSet1), VEL_FIELD(TractorTireSet2),
                VEL_FIELD(ArrowTriggers), VEL_FIELD(InstructionPanels), VEL_FIELD(Arrows), VEL_FIELD(Slider),
                VEL_FIELD(AttachBtn), VEL_FIELD(EquipmentActivators), VEL_FIELD(TractorEquipments),
                VEL_FIELD(GroundEquipments), VEL_FIELD(AdObject), VEL_FIELD(LevelSackOnceTrigger),
                VEL_FIELD(DetachBtn), VEL_FIELD(Tractor1), VEL_FIELD(Tractor2), VEL_FIELD(VolumeOn),
                VEL_FIELD(Volumeoff), VEL_FIELD(PausePanel), VEL_FIELD(Trailer), VEL_FIELD(Rower),
                VEL_FIELD(SeedLine), VEL_FIELD(SeedDrop), VEL_FIELD(Rower2), VEL_FIELD(SeedLine2),
                VEL_FIELD(SeedDrop2), VEL_FIELD(WaterTank), VEL_FIELD(WaterTank2), VEL_FIELD(PestTank),
                VEL_FIELD(PestTank2), VEL_FIELD(Lorry), VEL_FIELD(Lorry2), VEL_FIELD(FarmStart),
                VEL_FIELD(FarmCultivated), VEL_FIELD(FarmSeeded), VEL_FIELD(FarmLined), VEL_FIELD(Harvester),
                VEL_FIELD(Camera), VEL_FIELD(Tractor), VEL_FIELD(Emptyharvester), VEL_FIELD(StartCutting),
                VEL_FIELD(WheatFulLength), VEL_FIELD(WheatHalfCut), VEL_FIELD(WheatLast),
                VEL_FIELD(Level3Trigger), VEL_FIELD(Farms), VEL_FIELD(Level5Trigger),
                VEL_FIELD(Level8Trigger), VEL_FIELD(WheatGreen), VEL_FIELD(WheatGreenHalfCut),
                VEL_FIELD(LevelFailPanel), VEL_FIELD(FarmShapes2), VEL_FIELD(WheatLightYellow),
                VEL_FIELD(WheatLightYellowHalfCut), VEL_FIELD(TractorNewPosition), VEL_FIELD(LevelComplete),
                VEL_FIELD(WaterSprayBtn), VEL_FIELD(PestSprayBtn), VEL_FIELD(FarmIndicator),
                VEL_FIELD(FarmIndicator2), VEL_FIELD(HarvesterCam), VEL_FIELD(TractorCam),
                VEL_FIELD(ButtonTrigger), VEL_FIELD(LevelCowBackTrigger), VEL_FIELD(LevelLogsTrigger),
                VEL_FIELD(TRactorNewAttach), VEL_FIELD(TractorGround1), VEL_FIELD(TractorGround2),
                VEL_FIELD(LevelTractorTrigger), VEL_FIELD(LevelCompleteTractor2), VEL_FIELD(TractorCutter),
                VEL_FIELD(GroundCutter), VEL_FIELD(WheatLevel11), VEL_FIELD(Thresher),
                VEL_FIELD(LevelBaleTrigger), VEL_FIELD(Level11Trigger), VEL_FIELD(time), VEL_FIELD(TimeText),
                VEL_HANDLER(Timer), VEL_HANDLER(AdChanger), VEL_HANDLER(InstructionOk), VEL_HANDLER(Pause),
                VEL_HANDLER(Back), VEL_HANDLER(Restart), VEL_HANDLER(Next), VEL_HANDLER(MainMenu),
                VEL_HANDLER(Quit), VEL_HANDLER(SoundOn), VEL_HANDLER(SoundOff), VEL_HANDLER(ChangeControls),
                VEL_HANDLER(TryGame1), VEL_HANDLER(TryGame2), VEL_HANDLER(TryGame3), VEL_HANDLER(TryGame4),
                VEL_HANDLER(Attach), VEL_HANDLER(Detach))

namespace {

// Position first, then rotation, as the level table places vehicles.
void placeAt(engine::GameObject& v, const engine::GameObject& where) {
    v.setPosition(where.position());
    v.setRotation(where.rotation());
}

void on(const engine::ObjectRef& r) {
    r->setActive(true);
}
void on(engine::GameObject& o) {
    o.setActive(true);
}

} // namespace

std::string Cutter::timeLabel(float seconds) {
    // The shortest digits that read back as the same float: 179, 1.5, -0.5.
    return "时间 : " + engine::shortestFixed(seconds);
}

void Cutter::create() {
    auto& rt = engine::rt();
    // Defaults only: a player's settings file may name other pages.
    rt.settings().addDefault(trygame_pages::kPage1,
                             "https://play.example.com/store/apps/details?id=com.example.orchardrun");
    rt.settings().addDefault(trygame_pages::kPage2,
                             "https://play.example.com/store/apps/details?id=com.example.harbourcrane");
    rt.settings().addDefault(trygame_pages::kPage3,
                             "https://play.example.com/store/apps/details?id=com.example.snowplough");
    rt.settings().addDefault(trygame_pages::kPage4,
                             "https://play.example.com/store/apps/details?id=com.example.cargotrain");

    // i counts the steps of ChangeControls and the two flags hold the scheme itself, so they are
    // reset together: step 0 has to mean that the buttons are in use.
    i = 0;
    // The steering scheme is global: a scheme chosen in the last level ends here.
    auto& vs = rt.vehicleSettings();
    vs.steeringWheel = false;
    vs.tilt = false;
    // LevelGuide::showEnd takes this panel becoming active as the level's completion and offers a
    // best time, so it must be hidden before play begins.
    LevelComplete->setActive(false);
}

void Cutter::start() {
    setEnabled(true);

    state::restoreSound(VolumeOn, Volumeoff);

    runLevelRow();
    // The first call comes after one second, so LevelGuide can read the untouched limit on its
    // first tick.
    invokeRepeating("Timer", 1, 1);
}

// Arcade offers the level's one implement with an arrow to it; Simulation every implement.
void Cutter::modeStep(int k) {
    // k is ignored in Simulation, and the arrows are left as the scene has them.
    if (state::simulationMode()) {
        for (int n = 0; n < EquipmentActivators.size(); ++n)
            on(EquipmentActivators[n]);
    } else {
        // For k from 0 to 5, entry k belongs to coupling number k + 1: level 4 passes 4, and
        // Attach(5) later hides Arrows[4] again. Level 6 passes 6, but the cutter couples as
        // number 9.
        on(Arrows[k]);
        on(EquipmentActivators[k]);
    }
}

// Outside 1 to 15 no row matches, so nothing is switched on and time keeps its value. The two list
// indexes drift apart: level 8 uses ArrowTriggers[7] and InstructionPanels[7], level 9 uses
// ArrowTriggers[9] and InstructionPanels[8].
void Cutter::runLevelRow() {
    using state::storedLevel;
    if (storedLevel() == 1) {
        time = 180;
        on(ArrowTriggers[0]);
        on(Farms);
        on(TractorCam);
        auto* cam = Camera->get<engine::VehicleCamera>();
        // This leaves start as well, so a camera object without the component stops the setup
        // before the tractor is drivable and before Timer is scheduled.
        if (!cam) throw engine::GameError("Cutter.Camera: '" + Camera->path() + "' has no VehicleCamera");
        cam->follow = &Tractor.get();
        vehicles::drive(Tractor);
        on(InstructionPanels[0]);
        on(Slider[1]);
        on(FarmIndicator);
        modeStep(0);
    } else if (storedLevel() == 2) {
        time = 180;
        on(ArrowTriggers[1]);
        on(TractorCam);
        on(Farms);
        vehicles::drive(Tractor);
        on(InstructionPanels[1]);
        on(Slider[1]);
        modeStep(1);
        on(FarmIndicator);
    } else if (storedLevel() == 3) {
        time = 180;
        on(ArrowTriggers[2]);
        on(TractorCam);
        on(Farms);
        vehicles::drive(Tractor);
        on(InstructionPanels[2]);
        on(Slider[1]);
        modeStep(2);
        on(FarmIndicator);
    } else if (storedLevel() == 4) {
        time = 240;
        on(ArrowTriggers[3]);
        on(WheatGreen);
        on(TractorCam);
        vehicles::drive(Tractor);
        on(InstructionPanels[3]);
        on(ButtonTrigger);
        on(Slider[0]);
        modeStep(4);
        on(FarmIndicator);
    } else if (storedLevel() == 5) {
        time = 180;
        on(ArrowTriggers[4]);
        on(TractorCam);
        vehicles::drive(Tractor);
        on(InstructionPanels[4]);
        on(WheatLightYellow);
        // Level 5 passes 3 and level 4 passes 4: the argument follows the implement order of
        // couplingSteps, not the level number.
        modeStep(3);
        on(Slider[0]);
        on(FarmIndicator);
    } else if (storedLevel() == 6) {
        time = 180;
        on(ArrowTriggers[5]);
        on(TractorCam);
        on(WheatFulLength);
        vehicles::drive(Tractor);
        on(InstructionPanels[5]);
        on(Slider[0]);
        modeStep(6);
        on(FarmIndicator);
    } else if (storedLevel() == 7) {
        time = 360;
        on(ArrowTriggers[6]);
        on(Farms);
        on(TractorCam);
        vehicles::drive(Tractor);
        on(InstructionPanels[6]);
        // Entry 5 is the lorry, coupling number 6. Coupling it runs armLevelTriggers, which
        // switches on this level's trigger, so none is set here; levels 10, 11, 14 and 15 work the
        // same way.
        modeStep(5);
    } else if (storedLevel() == 8) {
        time = 260;
        on(ArrowTriggers[7]);
        on(WheatGreen);
        placeAt(*Tractor, *TractorLevel8Transform);
        on(InstructionPanels[7]);
        on(TractorCam);
        on(Trailer);
        on(Lorry);
        vehicles::drive(Tractor);
        // The lorry is mounted from the start and armLevelTriggers has no case for level 8, so the
        // trigger is switched on here; level 12 does the same with LevelLogsTrigger.
        on(Level8Trigger);
    } else if (storedLevel() == 9) {
        time = 280;
        on(ArrowTriggers[9]);
        on(TractorCam);
        vehicles::drive(Tractor);
        on(InstructionPanels[8]);
        // There is no modeStep in this row, so the arrow shows in both modes and no coupling
        // activator is switched on.
        on(Arrows[7]);
        on(Thresher);
    } else if (storedLevel() == 10) {
        time = 340;
        on(ArrowTriggers[10]);
        on(TractorCam);
        vehicles::drive(Tractor);
        on(InstructionPanels[9]);
        modeStep(5);
    } else if (storedLevel() == 11) {
        time = 360;
        on(ArrowTriggers[11]);
        on(TractorCam);
        vehicles::drive(Tractor);
        on(InstructionPanels[10]);
        modeStep(5);
        on(WheatLevel11);
    } else if (storedLevel() == 12) {
        time = 260;
        on(ArrowTriggers[12]);
        on(WheatFulLength);
        placeAt(*Tractor, *TractorTop);
        on(InstructionPanels[11]);
        on(TractorCam);
        on(Trailer);
        on(Lorry);
        vehicles::drive(Tractor);
        on(LevelLogsTrigger);
    } else if (storedLevel() == 13) {
        time = 180;
        on(ArrowTriggers[13]);
        on(WheatFulLength);
        on(HarvesterCam);
        vehicles::drive(Harvester);
        on(InstructionPanels[12]);
        on(Slider[0]);
        on(FarmIndicator);
        // No implement is coupled in this row, so the trigger that couplingSteps switches on for
        // the tanks and the cutter is switched on here.
        on(ButtonTrigger);
    } else if (storedLevel() == 14) {
        time = 280;
        on(ArrowTriggers[14]);
        placeAt(*Harvester, *TractorPosition);
        vehicles::enableController(Tractor);
        on(TractorCam);
        vehicles::makeNonKinematic(Tractor);
        on(InstructionPanels[13]);
        modeStep(5);
    } else if (storedLevel() == 15) {
        time = 320;
        on(ArrowTriggers[15]);
        on(TractorCam);
        vehicles::drive(Tractor);
        on(InstructionPanels[14]);
        modeStep(5);
    }
}

void Cutter::update() {
    if (time > 0) return;
    // Time is up: once only, then the other-game panels take turns.
    on(LevelFailPanel);
    myAdController::instance().ShowAD();
    // Stopping the clock leaves time at 0 or below, which LevelGuide::showEnd reads as the reason
    // for the failure.
    cancelInvoke("Timer");
    // time stays at or below 0, so without this each further update would open the panel, show an
    // advertisement and schedule AdChanger once more.
    setEnabled(false);
    invokeRepeating("AdChanger", 3, 3);
}

void Cutter::Timer() {
    time = time - 1;
    TimeText->text = timeLabel(time);
}

// Expects panel j to be the one showing and Ads to have entries 0 to 3. From j = 0 three calls
// show 1, 2 and 3, and the fourth hides 3 and shows 0 again.
void Cutter::AdChanger() {
    if (j >= 0 && j <= 2) {
        Ads[j].setActive(false);
        j = j + 1;
        Ads[j].setActive(true);
    } else if (j == 3) {
        Ads[3].setActive(false);
        j = 0;
        Ads[0].setActive(true);
    }
}

void Cutter::InstructionOk(int i) {
    // The parameter hides the member i, so closing a panel does not move the steering cycle on.
    InstructionPanels[i].setActive(false);
}

void Cutter::Pause() {
    engine::rt().time().timeScale = 0;
    on(PausePanel);
    myAdController::instance().ShowAD2();
}

void Cutter::Back() {
    engine::rt().time().timeScale = 1;
    PausePanel->setActive(false);
}

void Cutter::Restart() {
    auto& rt = engine::rt();
    // The scale is global and may still be 0 from Pause; the reloaded scene would start frozen.
    rt.time().timeScale = 1;
    cancelInvoke("AdChanger");
    rt.requestLoad(rt.activeBuildIndex());
}

void Cutter::Next() {
    engine::rt().requestLoad(scenes::kLevelSelection);
}

void Cutter::MainMenu() {
    cancelInvoke("AdChanger");
    engine::rt().requestLoad(scenes::kMain);
    myAdController::instance().ShowAD2();
}

void Cutter::Quit() {}

void Cutter::SoundOn() {
    state::chooseSound(state::Sound::On, VolumeOn, Volumeoff);
}

void Cutter::SoundOff() {
    state::chooseSound(state::Sound::Off, VolumeOn, Volumeoff);
}

// Buttons -> steering wheel -> tilt -> buttons.
void Cutter::ChangeControls() {
    // The old step selects the scheme while i moves on to the next. After create, the first press
    // turns the wheel on, the second tilt, and the third turns both off and takes i from 3 back to
    // 0. Each branch writes both flags, so none leaves both on.
    const int step = i;
    i = i + 1;
    auto& vs = engine::rt().vehicleSettings();
    if (step == 0) {
        vs.steeringWheel = true;
        vs.tilt = false;
    } else if (step == 1) {
        vs.steeringWheel = false;
        vs.tilt = true;
    } else if (step == 2) {
        vs.steeringWheel = false;
        vs.tilt = false;
        i = 0;
    }
}

void Cutter::TryGame1() {
    state::openPage(trygame_pages::kPage1);
}
void Cutter::TryGame2() {
    state::openPage(trygame_pages::kPage2);
}
void Cutter::TryGame3() {
    state::openPage(trygame_pages::kPage3);
}
void Cutter::TryGame4() {
    state::openPage(trygame_pages::kPage4);
}
