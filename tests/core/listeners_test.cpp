// Notification lists: listeners put on and taken off by (behaviour, method), called in order,
// never into a behaviour that is gone.
#include "engine/core/listeners.hpp"

#include "tests/core/core_fixture.hpp"

#include <functional>
#include <gmock/gmock.h>
#include <string>
#include <vector>

using namespace engine;
using coretest::CoreTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {
std::vector<std::string> g_heard;
} // namespace

class Ear : public Behaviour {
public:
    std::string id;
    std::function<void(Ear&)> then; // extra work when it hears
    void Hear() {
        g_heard.push_back(id);
        if (then) then(*this);
    }
    void Echo() { g_heard.push_back(id + " echo"); }
    VEL_BEHAVIOUR(Ear)
};
VEL_CLASS_TABLE(Ear, VEL_HANDLER(Hear), VEL_HANDLER(Echo))

namespace {

class ListenersTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        g_heard.clear();
    }
    // Ears on objects named after them, in an active scene; the list lives on a survivor.
    void build(std::initializer_list<const char*> ids) {
        auto s = newScene("Main", 0);
        for (const char* id : ids) {
            Ear& e = s->createObject(id).add<Ear>();
            e.id = id;
            ears.push_back(&e);
        }
        activate(std::move(s));
    }
    Ear& ear(size_t i) { return *ears.at(i); }
    std::vector<Ear*> ears;
    Listeners list;
};

TEST_F(ListenersTest, RemovingTakesOffOnlyThatPairingTheLatestFirst) {
    build({"a", "b"});
    list.add(ear(0), &Ear::Hear);
    list.add(ear(1), &Ear::Hear);
    list.add(ear(0), &Ear::Echo);
    list.add(ear(0), &Ear::Hear); // the same pairing twice is called twice
    list.notify();
    EXPECT_THAT(g_heard, ElementsAre("a", "b", "a echo", "a"));
    g_heard.clear();
    EXPECT_TRUE(list.remove(ear(0), &Ear::Hear));
    list.notify();
    EXPECT_THAT(g_heard, ElementsAre("a", "b", "a echo")) << "the latest of the two equal pairings went";
    g_heard.clear();
    EXPECT_TRUE(list.remove(ear(0), &Ear::Hear));
    EXPECT_FALSE(list.remove(ear(0), &Ear::Hear));
    EXPECT_FALSE(list.remove(ear(1), &Ear::Echo));
    EXPECT_EQ(list.size(), 2);
    list.notify();
    EXPECT_THAT(g_heard, ElementsAre("b", "a echo"));
}

TEST_F(ListenersTest, ChangesDuringANotifyTakeEffectAsTheyHappen) {
    build({"a", "b", "c"});
    // a moves itself to the end (as a course that stays on a checkpoint listed twice), and takes
    // c off before c's turn; b adds c back, which waits for the next notify.
    ear(0).then = [&](Ear& self) {
        list.remove(self, &Ear::Hear);
        list.add(self, &Ear::Hear);
        list.remove(ear(2), &Ear::Hear);
    };
    ear(1).then = [&](Ear&) { list.add(ear(2), &Ear::Echo); };
    list.add(ear(0), &Ear::Hear);
    list.add(ear(1), &Ear::Hear);
    list.add(ear(2), &Ear::Hear);
    list.notify();
    EXPECT_THAT(g_heard, ElementsAre("a", "b"));
    g_heard.clear();
    ear(0).then = nullptr;
    ear(1).then = nullptr;
    list.notify();
    EXPECT_THAT(g_heard, ElementsAre("b", "a", "c echo"));
}

TEST_F(ListenersTest, ListenersThatAreGoneAreDroppedNeverCalled) {
    writeScene("Other", R"({"version": 1, "objects": [{"name": "Ground"}]})");
    build({"a", "b", "c"});
    list.add(ear(0), &Ear::Hear);
    list.add(ear(1), &Ear::Hear);
    list.add(ear(2), &Ear::Hear);
    // b destroys c during the call, before c's turn.
    ear(1).then = [&](Ear&) { rt->destroyImmediate(ear(2).owner()); };
    list.notify();
    EXPECT_THAT(g_heard, ElementsAre("a", "b"));
    EXPECT_EQ(list.size(), 2);
    // A deferred destroy counts once the frame has run it.
    ear(1).then = nullptr;
    rt->destroy(ear(0).owner());
    rt->frame();
    EXPECT_EQ(list.size(), 1);
    g_heard.clear();
    list.notify();
    EXPECT_THAT(g_heard, ElementsAre("b"));
    // The scene goes: its behaviours are freed, and the list never reaches them.
    rt->loadNow("Other");
    EXPECT_EQ(list.size(), 0);
    g_heard.clear();
    list.notify();
    EXPECT_THAT(g_heard, IsEmpty());
    EXPECT_FALSE(list.remove(ear(1), &Ear::Hear)); // compares the pointer only, never calls it
}

TEST_F(ListenersTest, AnErrorInAListenerEndsTheNotifyInTheCallersBoundary) {
    build({"a", "b"});
    ear(0).then = [](Ear&) { throw GameError("Ear.Target: reference not set"); };
    list.add(ear(0), &Ear::Hear);
    list.add(ear(1), &Ear::Hear);
    EXPECT_FALSE(rt->guarded(&ear(0).owner(), "triggerEnter", [&] { list.notify(); }));
    EXPECT_THAT(g_heard, ElementsAre("a"));
    EXPECT_THAT(errors(), ElementsAre("error: /a: triggerEnter: Ear.Target: reference not set"));
}

} // namespace
