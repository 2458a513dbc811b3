/*
 * Leads the player through threshing as a chain of buttons and timed sequences. The arrival in
 * triggerEnter() offers the walk button, Delay() then offers the thresher button, and Delay2()
 * offers the walk again or, after the third batch, the bale button. The counter i ties the steps
 * together: Delay() reads it to choose the pile to remove and Delay2() to choose what the heaps
 * do. SpawnBails() counts with j and starts the ending with the third bale.
 */
#include "fieldwork/thresher_control.hpp"

#include "engine/core/components.hpp"
#include "state/game_keys.hpp"
#include "state/progress.hpp"
#include "state/vehicles.hpp"

#include <string>

VEL_CLASS_TABLE(ThresherControl, VEL_FIELD(Farmers), VEL_FIELD(ReverseOnly), VEL_FIELD(Arrow),
                VEL_FIELD(LevelComplete), VEL_FIELD(Man), VEL_FIELD(WHeat1), VEL_FIELD(Wheat2),
                VEL_FIELD(Particle1), VEL_FIELD(Particle2), VEL_FIELD(HandWheet), VEL_FIELD(FloorWheet),
                VEL_FIELD(FloorWheet2), VEL_FIELD(FloorWheet3), VEL_FIELD(Tractor), VEL_FIELD(Shaft),
                VEL_FIELD(UpperShaft), VEL_FIELD(CameraMain), VEL_FIELD(Camera2), VEL_FIELD(ButtonWalk),
                VEL_FIELD(ButtonStartThresser), VEL_FIELD(ButtonSpawnBails), VEL_FIELD(ThresherTransform),
                VEL_FIELD(ManAnim), VEL_FIELD(ShaftAnim), VEL_FIELD(UpperShaftAnim), VEL_FIELD(CameraAnim),
                VEL_FIELD(Strawbale), VEL_HANDLER(StartWalking), VEL_HANDLER(StartThressher),
                VEL_HANDLER(SpawnBails))

namespace {
// The animator a heap carries for its growth.
engine::Animator& heapAnimator(const engine::ObjectRef& heap) {
    // The animator is looked up at each use, and a heap without one is reported by its field name
    // and path.
    auto* a = heap->get<engine::Animator>();
    if (!a)
        throw engine::GameError(std::string("ThresherControl.") + heap.name.field + ": '" + heap->path() +
                                "' has no Animator");
    return *a;
}

// One bale's worth of the first heap, in metres.
constexpr float kBaleDrop = 0.95f;
} // namespace

void ThresherControl::start() {
    // Captured here for LevelCompleteFunc(), which applies the unlock rule to these values at the
    // very end.
    LevelNumber = state::storedLevel();
    LevelToBe = state::unlockedLevel();
}

void ThresherControl::triggerEnter(engine::BoxCollider& other) {
    const std::string& tag = other.owner().tag();
    if (tag == tags::kAttach) {
        Arrow->setActive(false);
        Tractor->setPosition(ThresherTransform->position());
        Tractor->setRotation(ThresherTransform->rotation());
        // Held in place for the show; the controller stays on.
        vehicles::makeKinematic(Tractor);
        Camera2->setActive(true);
        CameraMain->setActive(false);
        Man->setActive(true);
        FloorWheet->setActive(true);
        ButtonWalk->setActive(true);
        // Arrival happens once.
        auto* volume = owner().get<engine::BoxCollider>();
        if (!volume)
            throw engine::GameError("ThresherControl: the thresher '" + owner().path() +
                                    "' has no BoxCollider");
        volume->setEnabled(false);
    }
    if (tag == tags::kFront) ReverseOnly->setActive(true);
}

void ThresherControl::triggerLeave(engine::BoxCollider&) {
    ReverseOnly->setActive(false);
}

void ThresherControl::StartWalking() {
    ManAnim->fire("Start");
    // The button goes before the wait begins, so a second press cannot start another Delay()
    // alongside this one.
    ButtonWalk->setActive(false);
    startSequence("Delay", Delay());
}

engine::Sequence ThresherControl::Delay() {
    co_await engine::wait(1.0);
    // The pile on the floor goes in the same step as the wheat in the worker's arms appears. With
    // i at 1, for example, the second pile is hidden.
    if (i == 0)
        FloorWheet->setActive(false);
    else if (i == 1)
        FloorWheet2->setActive(false);
    else if (i == 2)
        FloorWheet3->setActive(false);
    HandWheet->setActive(true);
    co_await engine::wait(7.0);
    HandWheet->setActive(false);
    // Each walk fires the same "Start" trigger, so it is reset before the next round.
    ManAnim->reset("Start");
    ButtonStartThresser->setActive(true);
}

void ThresherControl::StartThressher() {
    ShaftAnim->fire("Start");
    UpperShaftAnim->fire("Start");
    ButtonStartThresser->setActive(false);
    startSequence("Delay2", Delay2());
}

void ThresherControl::effects(bool on) {
    Particle1->setActive(on);
    Particle2->setActive(on);
}

engine::Sequence ThresherControl::Delay2() {
    // The batch number is fixed for the whole run, and a value outside 0 to 2 does nothing.
    // Summing the waits gives 1.5 + 0.5 + 5 + 2 = 9 s for batch 0; batch 1 returns before the last
    // 2 s, and batch 2 adds 2 s for the camera.
    const int batch = i;
    if (batch < 0 || batch > 2) co_return;
    co_await engine::wait(1.5);
    effects(true);
    co_await engine::wait(0.5);
    if (batch == 0) {
        WHeat1->setActive(true);
        Wheat2->setActive(true);
    } else {
        // The heaps appear in batch 0; the two later batches make them grow, each with its own
        // trigger.
        const char* growth = batch == 1 ? "Start" : "Start2";
        heapAnimator(WHeat1).fire(growth);
        heapAnimator(Wheat2).fire(growth);
    }
    co_await engine::wait(5.0);
    effects(false);
    if (batch == 1) {
        // No wait stands between showing the button and raising i, so the next walk already sees
        // the new number.
        ButtonWalk->setActive(true);
        i = 2;
        co_return;
    }
    co_await engine::wait(2.0);
    if (batch == 0) {
        ButtonWalk->setActive(true);
        i = 1;
        co_return;
    }
    CameraAnim->fire("Start");
    co_await engine::wait(2.0);
    // The heap stops growing before the bales take it down.
    heapAnimator(WHeat1).setEnabled(false);
    ButtonSpawnBails->setActive(true);
    i = 3;
}

void ThresherControl::lowerHeap() {
    engine::Vec3 p = WHeat1->position();
    // Only the height changes; three bales take 3 x 0.95 = 2.85 m off the heap.
    p.y -= kBaleDrop;
    WHeat1->setPosition(p);
}

void ThresherControl::SpawnBails() {
    if (j == 0 || j == 1) {
        Strawbale[j].setActive(true);
        lowerHeap();
        j = j + 1;
    } else if (j == 2) {
        Strawbale[2].setActive(true);
        lowerHeap();
        // j stays at 2 after the last bale, so hiding the button is what keeps a further press
        // from lowering the heap and starting the ending again.
        ButtonSpawnBails->setActive(false);
        startSequence("LevelCompleteFunc", LevelCompleteFunc());
    }
}

engine::Sequence ThresherControl::LevelCompleteFunc() {
    co_await engine::wait(1.0);
    Camera2->setActive(false);
    Farmers->setActive(true);
    // With the first wait this puts the panel and the stored progress 5 s after the last bale.
    co_await engine::wait(4.0);
    LevelComplete->setActive(true);
    state::applyUnlockRule(LevelNumber, LevelToBe);
}
