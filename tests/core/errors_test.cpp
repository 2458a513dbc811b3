// Game errors (missing references, bad indices) are caught at each callback's boundary.
#include "engine/core/components.hpp"

#include "tests/core/core_fixture.hpp"

#include <gmock/gmock.h>

using namespace engine;
using coretest::CoreTest;
using coretest::events;
using coretest::Recorder;
using ::testing::ElementsAre;

// The hook runs inside a's update and fails on the unset Target. The rest of that one callback is
// lost, while a's later callbacks and the whole of b go on as usual.
TEST_F(CoreTest, MissingReferenceEndsOnlyThatCallbackAndTheGameGoesOn) {
    auto s = newScene();
    GameObject& a = s->createObject("A");
    GameObject& b = s->createObject("B");
    Recorder& ra = addRecorder(a, "a");
    addRecorder(b, "b");
    ra.onUpdate = [](Recorder& self) {
        self.UseTarget(); // Target not set
        coretest::record("not reached");
    };
    activate(std::move(s));
    frames(2);
    EXPECT_EQ(coretest::countOf("not reached"), 0);
    // The rest of each frame ran: b's tick, both late ticks, and the next frame.
    EXPECT_THAT(coretest::eventsWith("b:"),
                ElementsAre("b:create", "b:on", "b:start", "b:update", "b:late", "b:update", "b:late"));
    EXPECT_EQ(coretest::countOf("a:late"), 2);
    // Two frames give two equal messages: a repeated error still reaches the log listener each
    // time.
    EXPECT_THAT(errors(), ElementsAre("error: /A: update: Recorder.Target: reference not set",
                                      "error: /A: update: Recorder.Target: reference not set"));
}

// One list case: how many entries there are, whether the entry at index is set to null, the index
// asked for and the message expected.
struct ListCase {
    int entries;
    bool unsetEntry;
    int index;
    const char* message;
};

class ListIndex : public CoreTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ListIndex, OutOfRangeAndUnsetEntriesNameClassFieldAndIndex) {
    const ListCase& lc = GetParam();
    auto s = newScene();
    GameObject& a = s->createObject("A");
    GameObject& item = s->createObject("Item");
    Recorder& ra = addRecorder(a, "a");
    // Every entry refers to the same item, so if a bad index were to land on some other entry, the
    // item would be switched off and the last check would fail.
    for (int i = 0; i < lc.entries; ++i)
        ra.Items.items().push_back(&item);
    // Only used with an index inside the list, as in the case with 3 entries and index 1; the cast
    // would turn a negative index into a huge one.
    if (lc.unsetEntry) ra.Items.items()[static_cast<size_t>(lc.index)] = nullptr;
    activate(std::move(s));
    // The call returns true although the handler fails: a failure inside the handler shows up in
    // the log, not in the result.
    EXPECT_TRUE(rt->callHandler(ra, "UseItem", lc.index));
    EXPECT_THAT(errors(), ElementsAre(std::string("error: /A: UseItem: ") + lc.message));
    EXPECT_TRUE(item.activeSelf());
}

// Index 4 of 4 entries is the first one past the end, and -1 must be printed as written, not as a
// wrapped unsigned number.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListIndex,
    ::testing::Values(ListCase{4, false, 5, "Recorder.Items[5]: index out of range (4 entries)"},
                      ListCase{4, false, 4, "Recorder.Items[4]: index out of range (4 entries)"},
                      ListCase{0, false, 0, "Recorder.Items[0]: index out of range (0 entries)"},
                      ListCase{2, false, -1, "Recorder.Items[-1]: index out of range (2 entries)"},
                      ListCase{3, true, 1, "Recorder.Items[1]: reference not set"}));

TEST_F(CoreTest, ListWithinRangeWorks) {
    auto s = newScene();
    GameObject& a = s->createObject("A");
    GameObject& item = s->createObject("Item");
    Recorder& ra = addRecorder(a, "a");
    // Index 1 is the second entry, so the item is switched off and not A itself.
    ra.Items.items() = {&a, &item};
    activate(std::move(s));
    EXPECT_TRUE(rt->callHandler(ra, "UseItem", 1));
    EXPECT_FALSE(item.activeSelf());
    EXPECT_TRUE(errors().empty());
}

TEST_F(CoreTest, BehaviourReferencesNameClassFieldAndIndex) {
    auto s = newScene();
    GameObject& a = s->createObject("A");
    GameObject& b = s->createObject("B");
    GameObject& c = s->createObject("C");
    Recorder& ra = addRecorder(a, "a");
    Recorder& rb = addRecorder(b, "b");
    Recorder& rc = addRecorder(c, "c");
    // The middle entry is unset, which must neither shorten the list nor shift the others: index 2
    // still reaches c.
    ra.Peers.items() = {&rb, nullptr, &rc};
    activate(std::move(s));
    rt->callHandler(ra, "UsePeer"); // not set
    ra.Peer.set(&rb);
    rt->callHandler(ra, "UsePeer");
    rt->callHandler(ra, "UsePeerAt", 2);
    rt->callHandler(ra, "UsePeerAt", 1); // unset entry
    rt->callHandler(ra, "UsePeerAt", 3); // past the end
    // The list still refers to c's recorder after this. The frame lets the destruction take
    // effect, and then index 2 must say that the object was destroyed, which is a different
    // message from that of the unset entry at index 1.
    rt->destroy(c);
    frames(1);
    rt->callHandler(ra, "UsePeerAt", 2); // destroyed
    EXPECT_THAT(coretest::eventsWith("a:peer"), ElementsAre("a:peer b", "a:peer c"));
    EXPECT_THAT(errors(),
                ElementsAre("error: /A: UsePeer: Recorder.Peer: reference not set",
                            "error: /A: UsePeerAt: Recorder.Peers[1]: reference not set",
                            "error: /A: UsePeerAt: Recorder.Peers[3]: index out of range (3 entries)",
                            "error: /A: UsePeerAt: Recorder.Peers[2]: object destroyed"));
}

TEST_F(CoreTest, ErrorInASequenceEndsThatSequenceOnly) {
    auto s = newScene();
    GameObject& a = s->createObject("A");
    Recorder& ra = addRecorder(a, "a");
    activate(std::move(s));
    // The lambda throws after the half-second wait, before Then can record its own event, so a
    // count of 0 shows that the sequence ended there.
    ra.startSequence("Broken", ra.Then(0.5, [&] { ra.UseTarget(); }));
    ra.startSequence("Every", ra.Every(0.5, 3));
    // At 60 frames a second, 90 frames are 1.5 s, just enough for the three waits of 0.5 s in the
    // healthy sequence.
    frames(90);
    EXPECT_EQ(coretest::countOf("a:then"), 0);
    EXPECT_EQ(coretest::countOf("a:seq 3"), 1);
    EXPECT_THAT(errors(), ElementsAre("error: /A: Broken: Recorder.Target: reference not set"));
    // The failed sequence and the finished one must both be gone from the running count.
    EXPECT_EQ(ra.runningSequences(), 0);
}

TEST_F(CoreTest, ErrorInARepeatingCallEndsThatCallButNotTheRepeats) {
    auto s = newScene();
    GameObject& a = s->createObject("A");
    Recorder& ra = addRecorder(a, "a");
    activate(std::move(s));
    // First due after 1 s and then every second: 180 frames are 3 s, so the call fails at 1, 2 and
    // 3 s and leaves three errors.
    ra.invokeRepeating("UseTarget", 1, 1);
    frames(180);
    EXPECT_EQ(errors().size(), 3u);
    EXPECT_EQ(errors()[0], "error: /A: UseTarget: Recorder.Target: reference not set");
}

TEST_F(CoreTest, ErrorsInCreateAndStartDoNotStopTheLifecycle) {
    auto s = newScene();
    GameObject& a = s->createObject("A");
    Recorder& ra = addRecorder(a, "a");
    ra.onCreate = [](Recorder& self) { self.UseTarget(); };
    // Recorder has no member called Harvester: the message is built from the class name and the
    // text passed in.
    ra.onStart = [](Recorder& self) { self.missing("Harvester"); };
    activate(std::move(s));
    frames(2);
    // A failed create does not hold back start, and a failed start does not hold back the updates,
    // so both frames count.
    EXPECT_EQ(coretest::countOf("a:update"), 2);
    EXPECT_THAT(errors(), ElementsAre("error: /A: create: Recorder.Target: reference not set",
                                      "error: /A: start: Recorder.Harvester: reference not set"));
}

TEST_F(CoreTest, ButtonRunsEveryBindingInItsOwnBoundary) {
    auto s = newScene();
    GameObject& canvas = s->createObject("Canvas");
    GameObject& target = s->createObject("Target");
    Recorder& rt1 = addRecorder(target, "t");
    auto& button = canvas.add<Button>();
    // Each binding gives the target, class, handler, whether a number is passed, and the number.
    // Four of the six fail, each in its own way. Tick stands last, so its single run proves that
    // the press carried on past every failure.
    button.bindings = {{&target, "Recorder", "UseTarget", false, 0}, {&target, "Recorder", "Pick", true, 3},
                       {&target, "Recorder", "NoSuch", false, 0},    {&target, "Missing", "Pick", true, 1},
                       {nullptr, "Recorder", "Pick", true, 2},       {&target, "Recorder", "Tick", false, 0}};
    activate(std::move(s));
    rt->frame();
    button.press();
    EXPECT_THAT(coretest::eventsWith("t:Pick"), ElementsAre("t:Pick3"));
    EXPECT_EQ(rt1.ticks, 1);
    // An error is placed at the target object when there is one. With no target, the button's own
    // object, /Canvas, is named instead.
    EXPECT_THAT(errors(), ElementsAre("error: /Target: UseTarget: Recorder.Target: reference not set",
                                      "error: /Target: press: Recorder has no handler 'NoSuch'",
                                      "error: /Target: press: no Missing on the target of Missing.Pick",
                                      "error: /Canvas: press: Recorder.Pick: target not set"));
}

TEST_F(CoreTest, GuardedReportsAndSwallows) {
    auto s = newScene();
    GameObject& a = s->createObject("A");
    GameObject& b = s->createObject("B", &a);
    activate(std::move(s));
    // guarded returns true when the function ran to its end and adds no line to the log.
    EXPECT_TRUE(rt->guarded(&b, "Delay3", [] {}));
    EXPECT_FALSE(
        rt->guarded(&b, "Delay3", [] { throw GameError("Cutter.Ads[5]: index out of range (4 entries)"); }));
    // An int is not derived from any exception class and carries no text, so it is reported as an
    // unknown error, but it must not escape either.
    EXPECT_FALSE(rt->guarded(&b, "other", [] { throw 42; }));
    // The place is the full path of the object with its parent, followed by the label given to
    // guarded.
    EXPECT_THAT(rt->log().lines(),
                ElementsAre("error: /A/B: Delay3: Cutter.Ads[5]: index out of range (4 entries)",
                            "error: /A/B: other: unknown error"));
}
