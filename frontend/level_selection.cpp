/*
 * Walks the player through the choices by switching panels on and off. There is no step counter:
 * which objects are active is the state of the scene. A choice goes into the prefs as its button
 * is pressed, so a later press overwrites an earlier one. Two paths lead on to gameplay, OpenLevel
 * for level 13 and NextToLS after the colour step, and both end in the Delay sequence.
 */
#include "frontend/level_selection.hpp"

#include "engine/core/components.hpp"
#include "engine/core/log.hpp"
#include "engine/core/platform.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/runtime.hpp"
#include "state/game_keys.hpp"
#include "state/progress.hpp"

VEL_CLASS_TABLE(LevelSelection, VEL_FIELD(LoadingPanel), VEL_FIELD(LevelLocks), VEL_FIELD(Red),
                VEL_FIELD(blue), VEL_FIELD(Green), VEL_FIELD(ColorSelction), VEL_FIELD(TractorSelection),
                VEL_FIELD(ColorSelction2), VEL_FIELD(LevelSelectionPanel), VEL_FIELD(confirmationPanel),
                VEL_FIELD(Tractor1), VEL_FIELD(Tractor2), VEL_FIELD(SelectButton), VEL_HANDLER(OpenLevel),
                VEL_HANDLER(NextTractor), VEL_HANDLER(PreviousTractor), VEL_HANDLER(Select),
                VEL_HANDLER(Simulation), VEL_HANDLER(Arcade), VEL_HANDLER(Apply), VEL_HANDLER(ChangeColorYes),
                VEL_HANDLER(ChangeColorNo), VEL_HANDLER(NextToLS), VEL_HANDLER(back))

void LevelSelection::start() {
    auto& rt = engine::rt();
    rt.platform().adBanner("defaultBanner");
    // Undoes a time scale left at another value by the scene before, as MainMenu::start does.
    rt.time().timeScale = 1;
    // A second tractor chosen on an earlier visit does not carry over: without a press of
    // NextTractor the level gets 1.
    rt.prefs().setInt(prefkey::kTractors, 1);
    // Levels 1 to "LevelUnlocked" + 1 are open.
    const int unlocked = state::unlockedLevel();
    // Entry k is the lock of level k + 1. With 3 stored, entries 0 to 3 go off and levels 1 to 4
    // open; the size check ends the loop when progress runs past the list.
    for (int k = 0; k <= unlocked && k < LevelLocks.size(); ++k)
        LevelLocks[k].setActive(false);
}

void LevelSelection::OpenLevel(int i) {
    engine::rt().prefs().setInt(prefkey::kLevelNumber, i);
    if (i == 13) {
        // The harvester level has no tractor, mode or colour to choose.
        LoadingPanel->setActive(true);
        startSequence("Delay", Delay());
    } else {
        LevelSelectionPanel->setActive(false);
        ColorSelction->setActive(true);
    }
}

void LevelSelection::NextTractor() {
    auto& prefs = engine::rt().prefs();
    // Stored while browsing, so Select has no tractor number to write; PreviousTractor puts 1
    // back.
    prefs.setInt(prefkey::kTractors, 2);
    Tractor1->setActive(false);
    Tractor2->setActive(true);
    // The second tractor can be chosen once level 7 is done.
    if (state::unlockedLevel() <= 6) SelectButton->setActive(false);
}

void LevelSelection::PreviousTractor() {
    engine::rt().prefs().setInt(prefkey::kTractors, 1);
    Tractor1->setActive(true);
    Tractor2->setActive(false);
    // NextTractor may have hidden the button. The first tractor has no level condition, so it
    // comes back whatever the progress.
    SelectButton->setActive(true);
}

void LevelSelection::Select() {
    TractorSelection->setActive(false);
    ColorSelction2->setActive(true);
}

void LevelSelection::toColourStep() {
    TractorSelection->setActive(false);
    ColorSelction2->setActive(true);
    Tractor1->setActive(true);
}

void LevelSelection::Simulation() {
    engine::rt().prefs().setInt(prefkey::kSimul, playmode::kSimulation);
    toColourStep();
}

void LevelSelection::Arcade() {
    engine::rt().prefs().setInt(prefkey::kSimul, playmode::kArcade);
    toColourStep();
}

void LevelSelection::Apply() {
    confirmationPanel->setActive(true);
}

void LevelSelection::resetSliders() {
    // Setting 0 gives a slider its own lower bound where that is above 0.
    blue->setValue(0);
    Red->setValue(0);
    Green->setValue(0);
}

// Neither answer stores a colour; both close the panel and reset the sliders.
void LevelSelection::ChangeColorYes() {
    confirmationPanel->setActive(false);
    resetSliders();
}

void LevelSelection::ChangeColorNo() {
    resetSliders();
    confirmationPanel->setActive(false);
}

void LevelSelection::NextToLS() {
    LevelSelectionPanel->setActive(true);
    ColorSelction->setActive(false);
    LoadingPanel->setActive(true);
    engine::rt().platform().adSplash();
    startSequence("Delay", Delay());
}

void LevelSelection::back() {
    engine::rt().requestLoad(scenes::kMain);
}

// The load is requested only after the wait, so the loading panel has its time on screen. The same
// scene is requested whichever level was picked; the level itself is told by kLevelNumber.
engine::Sequence LevelSelection::Delay() {
    engine::logMessage("11111111");
    co_await engine::wait(5.0);
    engine::rt().requestLoad(scenes::kLevel1);
}
