/*
 * Runs a scripted stop for the rig as chained sequences. triggerEnter tests the entering body's
 * tag and the stored level, then an entry method switches the volume off and freezes the tractor
 * before one sequence starts. The loading sequences change the scene during the fade and share
 * Delay3 as their ending; the grain spot runs Delay1 then Delay2, and the tractor change runs
 * Delay8 then Delay9. The endings release the tractor, arm a marker and destroy the owner last.
 */
#include "objectives/outside_field_trigger.hpp"

#include "engine/core/components.hpp"
#include "engine/core/runtime.hpp"
#include "state/game_keys.hpp"
#include "state/progress.hpp"
#include "state/vehicles.hpp"

VEL_CLASS_TABLE(OutsideFieldTrigger, VEL_FIELD(Anim), VEL_FIELD(AnimWheat), VEL_FIELD(Wheat),
                VEL_FIELD(Bales), VEL_FIELD(Tractor), VEL_FIELD(LevelCompleteTrig),
                VEL_FIELD(LevelCompleteTrig2), VEL_FIELD(LevelCompleteTrig3), VEL_FIELD(Cows),
                VEL_FIELD(Fertilizer), VEL_FIELD(GrainDropBtn), VEL_FIELD(TractorCam), VEL_FIELD(Cam),
                VEL_FIELD(Logs), VEL_FIELD(Arrow1), VEL_FIELD(Arrow2), VEL_FIELD(Tractor4wheel),
                VEL_FIELD(TractorReplace), VEL_FIELD(TractorMain4Wheel), VEL_FIELD(TractorMainOld),
                VEL_FIELD(GrainDrop), VEL_FIELD(TractorWheat), VEL_FIELD(TractorWheat2),
                VEL_FIELD(ScreenFade), VEL_FIELD(TractorPosition), VEL_FIELD(WheelsTractor1),
                VEL_FIELD(WheelsTractor2))

namespace {
constexpr double kFadeIn = 1.5;  // from the arrival to the change behind the fade
constexpr double kFadeOut = 1.5; // from the change to the fade lifting
constexpr double kHandBack = 2;  // from the fade lifting to the tractor being free again
constexpr double kPourStart = 6; // level 14: from the arrival to the grain pouring
constexpr double kPour = 10;     // level 14: how long the grain pours

// Reads the store on each call, so a sequence that asks again after a wait sees the level stored
// at that moment.
bool level(int n) {
    return state::storedLevel() == n;
}
} // namespace

void OutsideFieldTrigger::triggerEnter(engine::BoxCollider& other) {
    const std::string& body = other.owner().tag();
    if (body == tags::kFillTrigger) {
        if (level(14)) {
            grainEntry();
            startSequence("Delay1", Delay1());
        } else if (level(11)) {
            fadeEntry();
            startSequence("Delay11", Delay11());
        } else if (level(7)) {
            fadeEntry();
            startSequence("Delay5", Delay5());
        } else if (level(8) || level(15)) {
            fadeEntry();
            startSequence("Delay6", Delay6());
        } else if (level(12)) {
            fadeEntry();
            startSequence("Delay7", Delay7());
        } else if (level(10)) {
            fadeEntry();
            startSequence("Delay10", Delay10());
        }
        // A fill body never goes on to the tractor-change test below, even in a level that has no
        // row above.
        return;
    }
    // Three things must hold: the entering body's tag, a level that has a change, and the spot's
    // own tag, which tells a change spot from a loading spot.
    if (body == tags::kTriggerChange && (level(7) || level(10) || level(11)) &&
        owner().tag() == tags::kTractorChange) {
        fadeEntry();
        startSequence("Delay8", Delay8());
    }
}

void OutsideFieldTrigger::switchOffVolume() {
    // Only the first trigger box is switched off; boxes that are not triggers are passed over and
    // stay as they are.
    for (auto* box : owner().getAll<engine::BoxCollider>())
        if (box->trigger) {
            box->setEnabled(false);
            return;
        }
    throw engine::GameError("OutsideFieldTrigger: the spot '" + owner().path() +
                            "' has no trigger BoxCollider");
}

void OutsideFieldTrigger::fadeEntry() {
    // The volume goes off first, so a later arrival cannot start a second sequence. A spot without
    // a trigger box throws here, before the tractor is frozen.
    switchOffVolume();
    vehicles::freeze(Tractor);
    ScreenFade->setActive(true);
}

void OutsideFieldTrigger::grainEntry() {
    switchOffVolume();
    vehicles::freeze(Tractor);
    // This camera swap is undone in Delay2, once the grain has stopped.
    TractorCam->setActive(false);
    Cam->setActive(true);
    Anim->fire("Activate");
}

// ---- level 14: the harvester pours its grain into the trailer

engine::Sequence OutsideFieldTrigger::Delay1() {
    // The grain starts 6 s after the arrival and stops at 6 + 10 = 16 s, when Delay2 hands the
    // tractor back.
    co_await engine::wait(kPourStart);
    GrainDrop->play();
    TractorWheat->setActive(true);
    AnimWheat->fire("WheatStart");
    startSequence("Delay2", Delay2());
}

engine::Sequence OutsideFieldTrigger::Delay2() {
    co_await engine::wait(kPour);
    GrainDrop->stop();
    TractorCam->setActive(true);
    Cam->setActive(false);
    vehicles::release(Tractor);
    LevelCompleteTrig->setActive(true);
    // The owner carries this behaviour, so destroying it has to follow everything else the ending
    // does.
    engine::Runtime::current().destroy(owner());
}

// ---- loading: the load comes on behind the fade, then the common ending

engine::Sequence OutsideFieldTrigger::Delay3() {
    // Loading timeline, counted from the arrival: the change at 1.5 s, the fade lifted at 3 s, the
    // tractor free at 5 s.
    co_await engine::wait(kHandBack);
    vehicles::release(Tractor);
    LevelCompleteTrig->setActive(true);
    engine::Runtime::current().destroy(owner());
}

engine::Sequence OutsideFieldTrigger::Delay5() {
    co_await engine::wait(kFadeIn);
    Cows->setActive(true);
    // Arms the marker while the tractor is still frozen, 3.5 s before Delay3 makes the same call.
    LevelCompleteTrig->setActive(true);
    co_await engine::wait(kFadeOut);
    ScreenFade->setActive(false);
    startSequence("Delay3", Delay3());
}

engine::Sequence OutsideFieldTrigger::Delay6() {
    co_await engine::wait(kFadeIn);
    Fertilizer->setActive(true);
    // Level 15 shares this sequence but leaves the arrows alone, so only level 8 needs both of
    // them wired.
    if (level(8)) {
        // The arrow to the store gives way to the arrow to the field.
        Arrow1->setActive(true);
        Arrow2->setActive(false);
    }
    LevelCompleteTrig->setActive(true);
    co_await engine::wait(kFadeOut);
    ScreenFade->setActive(false);
    startSequence("Delay3", Delay3());
}

engine::Sequence OutsideFieldTrigger::Delay7() {
    co_await engine::wait(kFadeIn);
    Logs->setActive(true);
    LevelCompleteTrig->setActive(true);
    co_await engine::wait(kFadeOut);
    ScreenFade->setActive(false);
    startSequence("Delay3", Delay3());
}

engine::Sequence OutsideFieldTrigger::Delay10() {
    co_await engine::wait(kFadeIn);
    Bales->setActive(true);
    LevelCompleteTrig->setActive(true);
    co_await engine::wait(kFadeOut);
    ScreenFade->setActive(false);
    startSequence("Delay3", Delay3());
}

engine::Sequence OutsideFieldTrigger::Delay11() {
    // The wheat moves from the field onto the rig; the marker waits for the common ending.
    co_await engine::wait(kFadeIn);
    TractorWheat2->setActive(true);
    Wheat->setActive(false);
    co_await engine::wait(kFadeOut);
    ScreenFade->setActive(false);
    startSequence("Delay3", Delay3());
}

// ---- tractor change: the player's tractor becomes the four-wheel-drive one

engine::Sequence OutsideFieldTrigger::Delay8() {
    co_await engine::wait(kFadeIn);
    // The tractor is placed while still frozen; Delay9 releases it 1.5 + 2 = 3.5 s later.
    Tractor->setPosition(TractorPosition->position());
    Tractor->setRotation(TractorPosition->rotation());
    Tractor4wheel->setActive(false);
    TractorMainOld->setActive(false);
    TractorMain4Wheel->setActive(true);
    TractorReplace->setActive(true);
    // The two wheel lists are walked separately, so they may differ in length or be empty.
    for (int n = 0; n < WheelsTractor1.size(); ++n)
        WheelsTractor1[n].setActive(false);
    for (int n = 0; n < WheelsTractor2.size(); ++n)
        WheelsTractor2[n].setActive(true);
    co_await engine::wait(kFadeOut);
    ScreenFade->setActive(false);
    startSequence("Delay9", Delay9());
}

engine::Sequence OutsideFieldTrigger::Delay9() {
    co_await engine::wait(kHandBack);
    vehicles::release(Tractor);
    // Level 7 arms the same marker field as the loading sequences, while levels 10 and 11 each arm
    // a field of their own.
    if (level(7))
        LevelCompleteTrig->setActive(true);
    else if (level(10))
        LevelCompleteTrig2->setActive(true);
    else if (level(11))
        LevelCompleteTrig3->setActive(true);
    engine::Runtime::current().destroy(owner());
}
