#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/fields.hpp"

// The one channel to the host activity. Each of the six calls writes its name to the debug log
// and makes the host call of the same name; in test mode no host call is made and `exit` quits.
// The first instance survives scene loads; a later copy (the start scene loaded again) removes
// its own object at once. Every caller goes through `_AdController`.
// Objects in Main.json (frontend/tools/make_main.py); tests/scenarios/host/
class myAdController : public engine::Behaviour {
public:
    // The live instance, or null before the start scene was loaded.
    static myAdController* _AdController;
    // Test mode: no host call is made.
    bool test = false;

    ~myAdController() override;

    // The live instance; throws engine::GameError when there is none.
    static myAdController& instance();

    void create() override;
    void update() override;

    void ShowAD();
    void ShowAD2();
    void ShowVideo();
    void moregame();
    void privacy();
    void exit();

    VEL_BEHAVIOUR(myAdController)
};
