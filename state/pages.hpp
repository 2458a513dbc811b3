#pragma once

// Web pages the game opens (the store page, the developer's page, the privacy policy, the other
// games of the fail panel). Their addresses are settings, so a player's settings file can name
// other pages; the behaviour that owns a page adds its default when it is created.
namespace state {

// The game's own page in the app store: the menu's rate button opens it and a share hands it on.
inline constexpr const char* kStorePage = "page.store";
inline constexpr const char* kStorePageDefault =
    "https://play.example.com/store/apps/details?id=com.example.vellaria";

// Opens the address held by the setting `settingKey` in the browser.
void openPage(const char* settingKey);

} // namespace state
