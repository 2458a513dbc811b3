/*
 * Holds the thresholds and steps of the harvest measure, so that the cutting and spraying
 * behaviours agree on them. The slider's value selects the open region, the marker band and the
 * end.
 */
#include "fieldwork/harvest_measure.hpp"

#include "engine/core/components.hpp"
#include "engine/core/object.hpp"
#include "engine/core/runtime.hpp"
#include "state/game_keys.hpp"

namespace fieldwork {

bool wheatRegionOpen(const std::string& tag, float value) {
    const double v = value;
    if (tag == tags::kWheat) return v <= 5.36;
    // No float widens to exactly the double 10.44, so the strict bounds here and below leave no
    // gap between the regions.
    if (tag == tags::kWheat2) return v > 5.36 && v < 10.44;
    if (tag == tags::kWheat3) return v > 10.44 && v < 15.54;
    return false;
}

MarkerBand markerBand(float value) {
    const double v = value;
    // At 5.40, for example, Wheat is closed, Wheat2 is open and the band is First.
    if (v >= 5.36 && v <= 5.46) return MarkerBand::First;
    if (v >= 10.44 && v <= 10.46) return MarkerBand::Second;
    return MarkerBand::None;
}

bool harvestComplete(float value) {
    return static_cast<double>(value) >= 15.36;
}

bool cutPiece(engine::GameObject& piece, engine::Slider& slider) {
    const float v = slider.value();
    if (!wheatRegionOpen(piece.tag(), v)) return false;
    engine::rt().destroy(piece);
    slider.setValue(v + kPieceWork);
    return true;
}

void moveMarkers(const engine::ObjectList& markers, MarkerBand band) {
    if (band == MarkerBand::First) {
        markers[0].setActive(false);
        markers[1].setActive(true);
    } else if (band == MarkerBand::Second) {
        markers[1].setActive(false);
        markers[2].setActive(true);
    }
}

} // namespace fieldwork
