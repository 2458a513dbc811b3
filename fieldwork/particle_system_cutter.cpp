/*
 * Runs the harvester's cutting head and, apart from it, the grain hand-over. CutterAnim() sets the
 * flag that lets triggerEnter() cut, each cut moves the slider, and update() reads the slider back
 * to move the markers and end the harvest through Delay3(). RotateGrainDropper() starts the other
 * chain, in which Delay1() pours the grain and starts Delay2() to stop it and free the tractor.
 */
#include "fieldwork/particle_system_cutter.hpp"

#include "engine/core/components.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/runtime.hpp"
#include "fieldwork/harvest_measure.hpp"
#include "host/my_ad_controller.hpp"
#include "state/game_keys.hpp"
#include "state/progress.hpp"
#include "state/vehicles.hpp"

VEL_CLASS_TABLE(ParticleSystemCutter, VEL_FIELD(anim), VEL_FIELD(WheatStart), VEL_FIELD(Particles),
                VEL_FIELD(GrainDrop), VEL_FIELD(FarmIndicators), VEL_FIELD(Slider),
                VEL_FIELD(LevelCompletePanel), VEL_FIELD(TractorWheat), VEL_FIELD(HarvesterCam),
                VEL_FIELD(TractorCam), VEL_FIELD(Tractor), VEL_FIELD(Harvester), VEL_FIELD(MyCamera),
                VEL_FIELD(LevelCompleteTrigger), VEL_FIELD(Level10trigger), VEL_FIELD(GrainBtn),
                VEL_FIELD(ArrowTrigger), VEL_FIELD(ThresherBtn), VEL_FIELD(ArrowIndicator),
                VEL_FIELD(farmIndicator), VEL_FIELD(HarvesterTransform), VEL_FIELD(Farmers),
                VEL_HANDLER(CutterAnim), VEL_HANDLER(RotateGrainDropper))

namespace {
// The harvest and its markers belong to the harvester's own level.
constexpr int kHarvesterLevel = 13;
} // namespace

void ParticleSystemCutter::start() {
    // Both values are captured now and used only in Delay3(), so the unlock rule works from the
    // progress at scene start.
    LevelNumber = state::storedLevel();
    LevelToBe = state::unlockedLevel();
}

void ParticleSystemCutter::update() {
    const float v = Slider->value();
    if (state::storedLevel() == kHarvesterLevel)
        fieldwork::moveMarkers(FarmIndicators, fieldwork::markerBand(v));
    if (fieldwork::harvestComplete(v) && state::storedLevel() == kHarvesterLevel) {
        // The slider stays past the end, so the condition stays true; disabling the behaviour
        // keeps the next frame from starting Delay3() again.
        setEnabled(false);
        Farmers->setActive(true);
        vehicles::freeze(Harvester);
        HarvesterCam->setActive(false);
        startSequence("Delay3", Delay3());
    }
}

void ParticleSystemCutter::triggerEnter(engine::BoxCollider& other) {
    if (!Lowered) return;
    fieldwork::cutPiece(other.owner(), *Slider);
}

void ParticleSystemCutter::CutterAnim() {
    ArrowIndicator->setActive(false);
    // The two flags are always opposite, so presses alternate between lowering and raising.
    // Lowered changes with the press itself and does not wait for the animation.
    if (entering) {
        anim[0].fire("Activate");
        anim[1].fire("Activate");
        Lowered = true;
        entering = false;
        leaving = true;
    } else if (leaving) {
        anim[0].fire("Stop");
        anim[1].fire("Stop");
        leaving = false;
        Lowered = false;
        entering = true;
    }
    ThresherBtn->setActive(false);
}

void ParticleSystemCutter::RotateGrainDropper() {
    anim[2].fire("Activate");
    LevelCompleteTrigger->setActive(true);
    HarvesterCam->setActive(false);
    TractorCam->setActive(true);
    // The harvester is moved before it is frozen, so it is held at the parking place.
    Harvester->setPosition(HarvesterTransform->position());
    Harvester->setRotation(HarvesterTransform->rotation());
    vehicles::freeze(Harvester);
    GrainBtn->setActive(false);
    startSequence("Delay1", Delay1());
}

engine::Sequence ParticleSystemCutter::Delay1() {
    co_await engine::wait(6.0);
    GrainDrop->play();
    TractorWheat->setActive(true);
    WheatStart->fire("WheatStart");
    startSequence("Delay2", Delay2());
}

engine::Sequence ParticleSystemCutter::Delay2() {
    co_await engine::wait(10.0);
    // The mini-map follows its second truck from now on.
    engine::rt().prefs().setInt(prefkey::kTruck, 2);
    GrainDrop->stop();
    // The tractor is handed back only after the emitter has been stopped.
    vehicles::drive(Tractor);
    ArrowTrigger->setActive(true);
}

engine::Sequence ParticleSystemCutter::Delay3() {
    co_await engine::wait(4.0);
    state::applyUnlockRule(LevelNumber, LevelToBe);
    LevelCompletePanel->setActive(true);
    myAdController::instance().ShowAD();
}
