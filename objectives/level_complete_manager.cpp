/*
 * Turns a shared work count into a slider value, marker changes and the level's ending. Contacts
 * raise the static count, update polls it, and reaching the goal hands over to the LC sequence,
 * which stops the vehicles and records progress. A static count outlives its instance, so both
 * start and the registered reset clear it.
 */
#include "objectives/level_complete_manager.hpp"

#include "engine/core/components.hpp"
#include "state/game_keys.hpp"
#include "state/progress.hpp"
#include "state/vehicles.hpp"

#include <string>

int LevelCompleteManager::i = 0;
int LevelCompleteManager::j = 0;

VEL_CLASS_TABLE(LevelCompleteManager, VEL_FIELD(LevelCompletePanel), VEL_FIELD(Farmers), VEL_FIELD(Harvester),
                VEL_FIELD(Tractor), VEL_FIELD(HarvesterCam), VEL_FIELD(TractorCam), VEL_FIELD(Slider),
                VEL_FIELD(FarmIndicators))

namespace {
// The bool exists only so that the lambda runs during static initialisation and registers the
// reset.
const bool s_resetRegistered = [] {
    engine::ClassRegistry::instance().addStaticReset([] {
        LevelCompleteManager::i = 0;
        LevelCompleteManager::j = 0;
    });
    return true;
}();

bool isImplementTag(const std::string& tag) {
    return tag == tags::kRower || tag == tags::kSeedLine || tag == tags::kSeedDrop ||
           tag == tags::kWaterTank || tag == tags::kPestTank;
}
} // namespace

void LevelCompleteManager::start() {
    i = 0;
    j = 0;
    // Both numbers are read once here, so LC applies the unlock rule to the values the level began
    // with.
    LevelNumber = state::storedLevel();
    LevelToBe = state::unlockedLevel();
}

void LevelCompleteManager::triggerEnter(engine::BoxCollider& /*other*/) {
    // Counts on the tag of its own object, whatever entered.
    if (!isImplementTag(owner().tag())) return;
    ++i;
    Slider->setValue(static_cast<float>(i));
}

void LevelCompleteManager::update() {
    Slider->setValue(static_cast<float>(i));
    // Using >= also catches a count that passes 48 between two frames. Disabling the behaviour
    // keeps the next update from starting LC again.
    if (i >= 48) {
        startSequence("LC", LC());
        setEnabled(false);
    }
    if (i == 30) {
        FarmIndicators[1].setActive(false);
        FarmIndicators[2].setActive(true);
    } else if (i == 18) {
        FarmIndicators[0].setActive(false);
        FarmIndicators[1].setActive(true);
    }
}

engine::Sequence LevelCompleteManager::LC() {
    HarvesterCam->setActive(false);
    TractorCam->setActive(false);
    Farmers->setActive(true);
    vehicles::freeze(Harvester);
    vehicles::freeze(Tractor);
    co_await engine::wait(3.0);
    LevelCompletePanel->setActive(true);
    state::applyUnlockRule(LevelNumber, LevelToBe);
}
