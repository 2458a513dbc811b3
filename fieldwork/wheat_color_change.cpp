/*
 * Sprays wheat pieces and ends the level when enough are done. StartSpray() sets the flag that
 * triggerEnter() needs; each accepted piece raises WheatSprayed, which is copied to the slider.
 * update() tests the measure for the end and the slider for the markers.
 */
#include "fieldwork/wheat_color_change.hpp"

#include "engine/core/components.hpp"
#include "fieldwork/harvest_measure.hpp"
#include "state/progress.hpp"
#include "state/vehicles.hpp"

VEL_CLASS_TABLE(WheatColorChange, VEL_FIELD(LevelComplete), VEL_FIELD(Farmers), VEL_FIELD(Tractor),
                VEL_FIELD(TractorCam), VEL_FIELD(Mat), VEL_FIELD(Spray), VEL_FIELD(spraybtn),
                VEL_FIELD(Slider), VEL_FIELD(FarmIndicators), VEL_HANDLER(StartSpray))

namespace {
// The end of the field for the spray measure: the float nearest 15.36, compared as a float.
constexpr float kSprayedField = 15.36f;
} // namespace

void WheatColorChange::start() {
    LevelNumber = state::storedLevel();
    LevelToBe = state::unlockedLevel();
}

void WheatColorChange::update() {
    // The float 15.36f lies just below the double 15.36, so a measure of exactly that float ends
    // the field here, though harvestComplete() would refuse it.
    if (WheatSprayed >= kSprayedField) {
        setEnabled(false);
        Farmers->setActive(true);
        vehicles::freeze(Tractor);
        TractorCam->setActive(false);
        startSequence("Delay3", Delay3());
    }
    fieldwork::moveMarkers(FarmIndicators, fieldwork::markerBand(Slider->value()));
}

void WheatColorChange::triggerEnter(engine::BoxCollider& other) {
    if (!spray) return;
    engine::GameObject& piece = other.owner();
    if (!fieldwork::wheatRegionOpen(piece.tag(), Slider->value())) return;
    auto* volume = piece.get<engine::BoxCollider>();
    if (!volume)
        throw engine::GameError("WheatColorChange: the piece '" + piece.path() + "' has no BoxCollider");
    // A sprayed piece stays in the field, unlike a cut one, so its volume must go off to keep it
    // from counting again.
    volume->setEnabled(false);
    rend = piece.get<engine::MeshRenderer>();
    if (!rend)
        throw engine::GameError("WheatColorChange: the piece '" + piece.path() + "' has no MeshRenderer");
    rend->material = &Mat.get();
    WheatSprayed = WheatSprayed + fieldwork::kPieceWork;
    // The slider is set from the measure, not raised by itself: the first piece puts it at 0.02
    // whatever it showed before.
    Slider->setValue(WheatSprayed);
}

void WheatColorChange::StartSpray() {
    Spray->setActive(true);
    spray = true;
    spraybtn->setActive(false);
}

engine::Sequence WheatColorChange::Delay3() {
    co_await engine::wait(4.0);
    LevelComplete->setActive(true);
    state::applyUnlockRule(LevelNumber, LevelToBe);
}
