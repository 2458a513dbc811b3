#include "frontend/main_menu.hpp"

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/settings.hpp"
#include "state/game_keys.hpp"
#include "state/pages.hpp"
#include "state/sound.hpp"

VEL_CLASS_TABLE(MainMenu, VEL_FIELD(VolumeOn), VEL_FIELD(Volumeoff), VEL_FIELD(QuitPanel), VEL_HANDLER(Play),
                VEL_HANDLER(RateUs), VEL_HANDLER(MoreGames), VEL_HANDLER(PrivacyPolicy), VEL_HANDLER(SoundOn),
                VEL_HANDLER(SoundOff), VEL_HANDLER(Exit), VEL_HANDLER(No), VEL_HANDLER(Yes))

void MainMenu::create() {
    // Defaults only: a player's settings file may name other addresses.
    auto& settings = engine::rt().settings();
    settings.addDefault(menu_pages::kStore, state::kStorePageDefault);
    settings.addDefault(menu_pages::kDeveloper,
                        "https://play.example.com/store/apps/dev?id=5550100200300400500&hl=en");
    settings.addDefault(menu_pages::kPrivacy, "https://www.example.com/privacy-policy/");
}

void MainMenu::start() {
    auto& rt = engine::rt();
    // A level left from its pause panel arrives here with the time scale at 0.
    rt.time().timeScale = 1;
    state::restoreSound(VolumeOn, Volumeoff);
}

void MainMenu::Play() {
    engine::logMessage("11111111");
    engine::rt().requestLoad(scenes::kLevelSelection);
}

void MainMenu::RateUs() {
    state::openPage(menu_pages::kStore);
}
void MainMenu::MoreGames() {
    state::openPage(menu_pages::kDeveloper);
}
void MainMenu::PrivacyPolicy() {
    state::openPage(menu_pages::kPrivacy);
}

void MainMenu::SoundOn() {
    state::chooseSound(state::Sound::On, VolumeOn, Volumeoff);
}

void MainMenu::SoundOff() {
    state::chooseSound(state::Sound::Off, VolumeOn, Volumeoff);
}

void MainMenu::Exit() {
    QuitPanel->setActive(true);
}
void MainMenu::No() {
    QuitPanel->setActive(false);
}

// The player has already confirmed on the quit panel, so the application ends at once.
void MainMenu::Yes() {
    engine::rt().requestQuit();
}
