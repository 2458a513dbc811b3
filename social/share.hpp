#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/fields.hpp"

#include <string>

// Recommends the game: one button hands a plain text with the store page's address to the
// platform's share (on the desktop: the clipboard). The game keeps nothing of it.
// Objects in main/menu.json (frontend/tools/make_menu.py); tests/scenarios/social/
class Share : public engine::Behaviour {
public:
    void create() override;

    void ShareText();

    VEL_BEHAVIOUR(Share)

private:
    std::string subject;
    std::string body;
};
