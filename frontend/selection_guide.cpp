/*
 * Fills in ticks and best times once at start, then reads the play mode again on every update, so
 * the marks follow a choice made while the scene is open.
 */
#include "frontend/selection_guide.hpp"

#include "engine/core/components.hpp"
#include "state/progress.hpp"
#include "state/records.hpp"

VEL_CLASS_TABLE(SelectionGuide, VEL_FIELD(Ticks), VEL_FIELD(BestTimes), VEL_FIELD(SimulationMark),
                VEL_FIELD(ArcadeMark))

void SelectionGuide::start() {
    setEnabled(true);
    const int done = state::unlockedLevel();
    // With 3 levels done, entries 0 to 2 show and the rest are hidden.
    for (int k = 0; k < Ticks.size(); ++k)
        Ticks[k].setActive(k + 1 <= done);
    for (int k = 0; k < BestTimes.size(); ++k) {
        auto* label = BestTimes[k].get<engine::TextLabel>();
        if (!label) continue;
        auto best = state::bestTime(k + 1);
        // A level without a best time gets an empty label.
        label->text = best ? "Best " + state::clockText(*best) : std::string();
    }
}

void SelectionGuide::update() {
    // The mode the level will be played in: the last one chosen, Arcade when none was.
    const bool simulation = state::simulationMode();
    SimulationMark->setActive(simulation);
    ArcadeMark->setActive(!simulation);
}
