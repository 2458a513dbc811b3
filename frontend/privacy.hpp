#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/fields.hpp"

// The privacy consent panel. Until the player agrees it comes up whenever its scene starts;
// agreeing is kept in the store ("isFirstPlay", saved at once), refusing is not. A button brings
// the panel back at any time.
// Objects in main/menu.json (frontend/tools/make_menu.py); tests/scenarios/frontend/
class privacy : public engine::Behaviour {
public:
    engine::ObjectRef PrivacyPanel;

    void start() override;

    void showPrivacy();
    void Agree();
    void Refuse();

    VEL_BEHAVIOUR(privacy)
};
