// The player's rendering settings turned into the renderer's options:
//   render.scale      the 3D view's width and height in percent of the window, 50 to 100
//   render.shadows    "off"; "low": one filtered read of the shadow map a pixel; "high": four
//   render.frameTime  the frame-time display shown from the start (F3 toggles it)
#pragma once

#include "engine/core/settings.hpp"
#include "engine/render/scene_renderer.hpp"

#include <string>

namespace engine {

constexpr int kMinRenderScale = 50, kMaxRenderScale = 100;

// Sets renderScale, shadows and softShadows from the settings; returns a warning naming the
// setting and its fault ("" when none) for a value out of range, which is clamped.
std::string applyRenderSettings(const Settings& settings, RenderOptions& options);

} // namespace engine
