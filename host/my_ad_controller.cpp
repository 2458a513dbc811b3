/*
 * Forwards named requests to the platform through one instance that outlives scene loads. create
 * claims the static pointer, instance hands it out and the destructor releases it, so a caller
 * needs the start scene loaded first. Outside test mode the back key ends in the same host call as
 * exit.
 */
#include "host/my_ad_controller.hpp"

#include "engine/core/log.hpp"
#include "engine/core/platform.hpp"
#include "engine/core/runtime.hpp"

VEL_CLASS_TABLE(myAdController, VEL_FIELD(test), VEL_HANDLER(ShowAD), VEL_HANDLER(ShowAD2),
                VEL_HANDLER(ShowVideo), VEL_HANDLER(moregame), VEL_HANDLER(privacy), VEL_HANDLER(exit))

myAdController* myAdController::_AdController = nullptr;

namespace {
// A restart of the application starts with no bridge.
const bool kResetRegistered = [] {
    // The pointer is static, so without this it would keep its value through a restart inside the
    // same process.
    engine::ClassRegistry::instance().addStaticReset([] { myAdController::_AdController = nullptr; });
    return true;
}();

void callHost(const char* name) {
    engine::rt().platform().hostCall(name);
}
} // namespace

myAdController::~myAdController() {
    // A duplicate turned away by create is destroyed too; the check keeps it from clearing the
    // first bridge's pointer.
    if (_AdController == this) _AdController = nullptr;
}

myAdController& myAdController::instance() {
    if (!_AdController)
        throw engine::GameError(
            "myAdController._AdController: no bridge instance (the scene \"Main\" was not loaded)");
    return *_AdController;
}

void myAdController::create() {
    // An instance whose object is already destroyed does not count, so a new one can take over
    // before the old destructor has run.
    if (_AdController && _AdController != this && !_AdController->owner().destroyed()) {
        // The start scene was loaded again: the first bridge stays.
        engine::rt().destroyImmediate(owner());
        return;
    }
    owner().markSurviveLoads();
    _AdController = this;
}

void myAdController::update() {
    if (engine::rt().input().backKeyDown) exit();
}

void myAdController::ShowAD() {
    engine::logMessage("ShowAD");
    if (test) return;
    callHost("ShowAD");
}

void myAdController::ShowAD2() {
    engine::logMessage("ShowAD2");
    if (test) return;
    callHost("ShowAD2");
}

void myAdController::ShowVideo() {
    if (test) return;
    engine::logMessage("ShowVideo");
    callHost("ShowVideo");
}

void myAdController::moregame() {
    engine::logMessage("moregame");
    if (test) return;
    callHost("moregame");
}

void myAdController::privacy() {
    if (test) return;
    engine::logMessage("privacy");
    callHost("privacy");
}

void myAdController::exit() {
    engine::logMessage("exit");
    if (test) {
        engine::rt().requestQuit();
        return;
    }
    callHost("exit");
}
