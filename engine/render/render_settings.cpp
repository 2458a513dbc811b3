/*
 * Reads two settings and sets three of the caller's options, leaving the rest as they were.
 */
#include "engine/render/render_settings.hpp"

#include <algorithm>

namespace engine {

std::string applyRenderSettings(const Settings& settings, RenderOptions& options) {
    std::string warning;
    const int scale = settings.getInt("render.scale");
    const int used = std::clamp(scale, kMinRenderScale, kMaxRenderScale);
    if (used != scale)
        warning = "settings: render.scale " + std::to_string(scale) + " is outside " +
                  std::to_string(kMinRenderScale) + " to " + std::to_string(kMaxRenderScale) + "; using " +
                  std::to_string(used);
    // Percent becomes a factor: 75 gives 0.75, and 30, clamped to 50, gives 0.5.
    options.renderScale = float(used) / 100.0f;
    const std::string shadows = settings.getText("render.shadows");
    options.shadows = shadows != "off";
    // Also true for "off", where it has no effect because the renderer tests shadows first.
    options.softShadows = shadows != "low";
    return warning;
}

} // namespace engine
