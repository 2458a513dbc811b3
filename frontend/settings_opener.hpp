#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/fields.hpp"

// The Settings buttons of the main menu and the pause panel: `Open` asks for the settings screen,
// which the desktop's UI shows over everything (and a run without a UI ignores).
// Objects in main/menu.json (frontend/tools/make_menu.py) and level1/ui.json
// (level/tools/make_ui.py); tests/ui/
class SettingsOpener : public engine::Behaviour {
public:
    void Open();

    VEL_BEHAVIOUR(SettingsOpener)
};
