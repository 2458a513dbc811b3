#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/fields.hpp"
#include "state/pages.hpp"

// The main menu of the scene "Main": play, rate, more games, privacy policy, sound on and off,
// and the quit panel.
// Objects in main/menu.json (frontend/tools/make_menu.py); tests/scenarios/frontend/
class MainMenu : public engine::Behaviour {
public:
    engine::ObjectRef VolumeOn;
    engine::ObjectRef Volumeoff;
    engine::ObjectRef QuitPanel;

    void create() override;
    void start() override;

    void Play();
    void RateUs();
    void MoreGames();
    void PrivacyPolicy();
    void SoundOn();
    void SoundOff();
    void Exit();
    void No();
    void Yes();

    VEL_BEHAVIOUR(MainMenu)
};

// Settings that hold the menu's page addresses.
namespace menu_pages {
inline constexpr const char* kStore = state::kStorePage;
inline constexpr const char* kDeveloper = "page.developer";
inline constexpr const char* kPrivacy = "page.privacy";
} // namespace menu_pages
