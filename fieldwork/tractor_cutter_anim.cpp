/*
 * Cuts wheat with the tractor's cutter and ends the level when the field is done.
 * TractorCutterDown() sets the flag that triggerEnter() needs, cutPiece() moves the slider, and
 * update() turns its value into markers, straw rows and finally the ending, whose last part waits
 * in Delay().
 */
#include "fieldwork/tractor_cutter_anim.hpp"

#include "engine/core/components.hpp"
#include "fieldwork/harvest_measure.hpp"
#include "host/my_ad_controller.hpp"
#include "state/progress.hpp"
#include "state/vehicles.hpp"

VEL_CLASS_TABLE(TractorCutterAnim, VEL_FIELD(anim), VEL_FIELD(WheatSlider), VEL_FIELD(FarmIndicators),
                VEL_FIELD(StrawDrops), VEL_FIELD(LevelComplete), VEL_FIELD(ButtonActivator),
                VEL_FIELD(Tractor), VEL_FIELD(TractorCam), VEL_FIELD(Farmer), VEL_HANDLER(TractorCutterDown))

void TractorCutterAnim::start() {
    lowered = false;
    LevelNumber = state::storedLevel();
    LevelToBe = state::unlockedLevel();
}

void TractorCutterAnim::update() {
    const float v = WheatSlider->value();
    const fieldwork::MarkerBand band = fieldwork::markerBand(v);
    // While the slider stands in a band this repeats each frame and sets the same states again.
    fieldwork::moveMarkers(FarmIndicators, band);
    if (band == fieldwork::MarkerBand::First)
        StrawDrops[0].setActive(true);
    else if (band == fieldwork::MarkerBand::Second)
        StrawDrops[1].setActive(true);

    if (fieldwork::harvestComplete(v)) {
        // The end condition stays true, so the behaviour is disabled to run the ending once.
        setEnabled(false);
        // Applied before the 4 s wait, so the progress does not depend on Delay() finishing.
        state::applyUnlockRule(LevelNumber, LevelToBe);
        Farmer->setActive(true);
        // The controller lets go but the body stays under physics: the tractor rolls to rest.
        vehicles::disableController(Tractor);
        vehicles::makeNonKinematic(Tractor);
        TractorCam->setActive(false);
        startSequence("Delay", Delay());
    }
}

void TractorCutterAnim::triggerEnter(engine::BoxCollider& other) {
    if (!lowered) return;
    fieldwork::cutPiece(other.owner(), *WheatSlider);
}

void TractorCutterAnim::TractorCutterDown() {
    anim->fire("TractorCutterDown");
    lowered = true;
    ButtonActivator->setActive(false);
}

engine::Sequence TractorCutterAnim::Delay() {
    co_await engine::wait(4.0);
    LevelComplete->setActive(true);
    myAdController::instance().ShowAD();
}
