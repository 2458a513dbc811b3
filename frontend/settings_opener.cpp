/*
 * Passes a button press on to the runtime as a request.
 */
#include "frontend/settings_opener.hpp"

#include "engine/core/runtime.hpp"

VEL_CLASS_TABLE(SettingsOpener, VEL_HANDLER(Open))

void SettingsOpener::Open() {
    engine::rt().requestSettingsScreen();
}
