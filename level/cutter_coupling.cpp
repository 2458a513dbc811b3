// Coupling and uncoupling implements. Every implement stands in the scene twice, on the ground and
// mounted on the tractor; coupling switches the one off and the other on.
#include "level/cutter.hpp"
#include "state/progress.hpp"

namespace {
void on(const engine::ObjectRef& r) {
    r->setActive(true);
}
void off(const engine::ObjectRef& r) {
    r->setActive(false);
}
void off(engine::GameObject& o) {
    o.setActive(false);
}
} // namespace

void Cutter::uncoupleAll() {
    off(Trailer);
    for (int n = 0; n < GroundEquipments.size(); ++n)
        GroundEquipments[n].setActive(true);
    for (int n = 0; n < TractorEquipments.size(); ++n)
        TractorEquipments[n].setActive(false);
}

void Cutter::Attach(int i) {
    // Simulation lets the player swap implements: whatever is mounted goes back first.
    const bool simulation = state::simulationMode();
    if (simulation) uncoupleAll();
    couplingSteps(i);
    if (simulation) on(DetachBtn);
}

void Cutter::couplingSteps(int i) {
    switch (i) {
    case 1: // plough
        off(Rower2);
        on(Trailer);
        on(Rower);
        off(Arrows[0]);
        off(AttachBtn[0]);
        break;
    case 2: // seed line
        on(Trailer);
        on(SeedLine);
        off(SeedLine2);
        off(Arrows[1]);
        off(AttachBtn[1]);
        break;
    case 3: // seed drop
        on(Trailer);
        on(SeedDrop);
        off(SeedDrop2);
        off(Arrows[2]);
        off(AttachBtn[2]);
        break;
    case 4: // water tank
        on(Trailer);
        on(WaterTank);
        off(WaterTank2);
        on(ButtonTrigger);
        off(Arrows[3]);
        off(AttachBtn[3]);
        break;
    case 5: // pesticide tank
        on(Trailer);
        on(PestTank);
        off(PestTank2);
        on(ButtonTrigger);
        off(Arrows[4]);
        off(AttachBtn[4]);
        break;
    case 6: // lorry
        on(Trailer);
        on(Lorry);
        off(Lorry2);
        off(Arrows[5]);
        off(AttachBtn[5]);
        armLevelTriggers(state::simulationMode());
        break;
    case 9: // cutter, on the front hitch
        on(TractorCutter);
        off(GroundCutter);
        off(AttachBtn[8]);
        on(ButtonTrigger);
        break;
    default: // no implement has this number
        break;
    }
}

// The hauling levels start counting once the lorry hangs on the tractor.
void Cutter::armLevelTriggers(bool simulation) {
    using state::storedLevel;
    if (storedLevel() == 14) {
        on(Level3Trigger);
    } else if (storedLevel() == 7) {
        on(Level5Trigger);
    } else if (storedLevel() == 11) {
        on(Level11Trigger);
    } else if (storedLevel() == 10) {
        on(LevelBaleTrigger);
    } else if (storedLevel() == 15) {
        if (simulation)
            on(LevelLogsTrigger);
        else
            on(LevelSackOnceTrigger);
    }
}

void Cutter::Detach() {
    uncoupleAll();
    off(DetachBtn);
}
