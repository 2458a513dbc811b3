// Shared pieces of the runtime core tests: a behaviour that records its callbacks, a system that
// records what the runtime tells it, and a fixture owning a fresh Runtime per test.
#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace coretest {

// Every recorded event, "ID:what", in the order it happened.
std::vector<std::string>& events();
void record(const std::string& e);
// Events whose text starts with prefix.
std::vector<std::string> eventsWith(const std::string& prefix);
int countOf(const std::string& e);

class Recorder : public engine::Behaviour {
public:
    std::string id = "r";
    engine::ObjectRef Target;
    engine::ObjectList Items;
    engine::BehaviourRef<Recorder> Peer;
    engine::BehaviourList<Recorder> Peers;
    int ticks = 0;
    // Optional extra work per callback (the default records only).
    std::function<void(Recorder&)> onCreate, onStart, onUpdate, onLate, onEnter;

    void create() override;
    void switchedOn() override { record(id + ":on"); }
    void start() override;
    void update() override;
    void lateUpdate() override;
    void switchedOff() override { record(id + ":off"); }
    void triggerEnter(engine::BoxCollider& other) override;
    void triggerLeave(engine::BoxCollider& other) override;

    // Handlers.
    void Tick(); // records "ID:Tick@FRAME"
    void Pick(int i) { record(id + ":Pick" + std::to_string(i)); }
    void UseTarget() {
        Target->setActive(false);
        record(id + ":used");
    }
    void UseItem(int i) {
        Items[i].setActive(false);
        record(id + ":item");
    }
    void UsePeer() { record(id + ":peer " + Peer->id); }
    void UsePeerAt(int i) { record(id + ":peer " + Peers[i].id); }

    // Timed sequences.
    engine::Sequence Every(double seconds, int times); // records "ID:seq K"
    engine::Sequence Then(double seconds, std::function<void()> fn);

    VEL_BEHAVIOUR(Recorder)
};

// A system that records the runtime's calls and can run something inside the physics step.
class RecordingSystem : public engine::System {
public:
    std::function<void()> duringPhysics;
    std::vector<std::string> live; // "KIND on|off|destroyed"
    int steps = 0;
    void sceneActivated(engine::Scene& s) override { record("sys:activated " + s.name()); }
    void sceneUnloading(engine::Scene& s) override { record("sys:unloading " + s.name()); }
    void physicsStep(double) override {
        ++steps;
        record("sys:physics");
        if (duringPhysics) duringPhysics();
    }
    void componentLive(engine::Component& c, bool on, bool destroying) override {
        live.push_back(std::string(c.kindName()) + (destroying ? " destroyed" : on ? " on" : " off"));
    }
    void endFrame() override { record("sys:end"); }
};

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new runtime over a private assets folder (project.json lists sceneNames).
    void boot(const std::vector<std::string>& sceneNames = {"Main", "Other"});
    // Writes assets/scenes/NAME.json.
    void writeScene(const std::string& name, const std::string& json);
    // A scene built in code: the returned scene is not active yet.
    std::unique_ptr<engine::Scene> newScene(const std::string& name = "Test", int index = 0);
    Recorder& addRecorder(engine::GameObject& o, const std::string& id, bool enabled = true);
    void activate(std::unique_ptr<engine::Scene> s) { rt->activateScene(std::move(s)); }
    void frames(long n) {
        for (long i = 0; i < n; ++i)
            rt->frame();
    }
    std::vector<std::string> errors() const;

    std::filesystem::path dir;
    std::unique_ptr<engine::Runtime> rt;
    std::vector<std::string> logged; // every debug-log message of the runtime
};

} // namespace coretest
