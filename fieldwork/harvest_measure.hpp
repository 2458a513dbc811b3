#pragma once

#include "engine/core/fields.hpp"

#include <string>

namespace engine {
class GameObject;
class Slider;
} // namespace engine

// The harvest measure shared by cutting and spraying: a single-precision value that each piece of
// wheat raises by 0.02, read back widened to double and compared with double constants. The
// field's three regions ("Wheat", "Wheat2", "Wheat3") open one after the other on it, and the
// region markers move on while it stands in one of two narrow bands.
//
//     region "Wheat"   v <= 5.36          first band   5.36 <= v <= 5.46   (cuts 269 to 273)
//     region "Wheat2"  5.36 < v < 10.44   second band  10.44 <= v <= 10.46 (the 522nd cut only)
//     region "Wheat3"  10.44 < v < 15.54  complete     v >= 15.36          (the 768th cut)
//
// The bands are tested on the value each frame shows, so two cuts in one frame across the second
// band skip its marker: fields are laid out so that no working volume reaches two pieces in one
// frame.
namespace fieldwork {

// What one piece adds, in single precision.
inline constexpr float kPieceWork = 0.02f;

// Whether a piece tagged `tag` may be worked while the measure stands at `v`.
bool wheatRegionOpen(const std::string& tag, float v);

enum class MarkerBand { None, First, Second };
MarkerBand markerBand(float v);

// The measure has reached the end of the field (compared in double precision).
bool harvestComplete(float v);

// Cutting: when the region of `piece` is open at the slider's value, the piece is destroyed (at
// the end of the frame) and the slider moves on by one piece. False when nothing was cut.
bool cutPiece(engine::GameObject& piece, engine::Slider& slider);

// Moves the region markers for `band`: the first band hands region 1's marker over to region 2's,
// the second region 2's to region 3's. Nothing for MarkerBand::None.
void moveMarkers(const engine::ObjectList& markers, MarkerBand band);

} // namespace fieldwork
