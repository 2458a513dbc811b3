/*
 * Picks one button by the stored level number, read afresh on each entry; outside levels 4, 5, 6
 * and 13 an entry does nothing.
 */
#include "objectives/button_activator.hpp"

#include "state/progress.hpp"

VEL_CLASS_TABLE(ButtonActivator, VEL_FIELD(Buttons))

void ButtonActivator::triggerEnter(engine::BoxCollider&) {
    using state::storedLevel;
    if (storedLevel() == 6 || storedLevel() == 13)
        Buttons[0].setActive(true);
    else if (storedLevel() == 4)
        Buttons[1].setActive(true);
    else if (storedLevel() == 5)
        Buttons[2].setActive(true);
}
