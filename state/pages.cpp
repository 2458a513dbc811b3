/*
 * Looks the address up at each call, so it follows the setting's current value.
 */
#include "state/pages.hpp"

#include "engine/core/platform.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/settings.hpp"

namespace state {

void openPage(const char* settingKey) {
    auto& rt = engine::rt();
    rt.platform().openUrl(rt.settings().getText(settingKey));
}

} // namespace state
