// Time, timed sequences and repeating calls.
#include "engine/core/components.hpp"

#include "tests/core/core_fixture.hpp"

#include <gmock/gmock.h>

using namespace engine;
using coretest::CoreTest;
using coretest::events;
using coretest::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {
// Frame numbers at which ID:Tick was recorded.
std::vector<long> tickFrames(const std::string& id) {
    std::vector<long> out;
    // The number starts right after the first '@', so "a:Tick@61" gives 61; an id that itself held
    // an '@' would break the parse.
    for (auto& e : coretest::eventsWith(id + ":Tick@"))
        out.push_back(std::stol(e.substr(e.find('@') + 1)));
    return out;
}

// Records "ID:seq K@FRAME" every `seconds`, `times` times.
Sequence timedLoop(Recorder& r, double seconds, int times) {
    // A new wait begins at each resume, so rounding in a single wait would show up as drift over a
    // long loop. The recorder is held by reference and must outlive the sequence.
    for (int k = 1; k <= times; ++k) {
        co_await wait(seconds);
        coretest::record(r.id + ":seq@" + std::to_string(rt().time().frame));
    }
}

// Marks its destruction, to see a sequence's locals go.
struct Sentinel {
    // A copy of the id, so the destructor needs nothing from the recorder.
    std::string name;
    ~Sentinel() { coretest::record(name + ":locals gone"); }
};

// The sentinel lives in the coroutine's frame. Its destructor therefore runs when the body
// finishes or when the suspended sequence is destroyed, and "locals gone" without "after wait"
// means it was cut short.
Sequence holdsALocal(Recorder& r) {
    Sentinel s{r.id};
    coretest::record(r.id + ":before wait");
    co_await wait(10);
    coretest::record(r.id + ":after wait");
}
} // namespace

struct PeriodCase {
    double frameTime;
    // Frames in one second at this frame time, given as a whole number so that the expected frames
    // come from integer arithmetic.
    long framesPerPeriod;
};

class RepeatingPeriod : public CoreTest, public ::testing::WithParamInterface<PeriodCase> {};

// A 1 s period fires every N-th frame after it was started, for an hour of frames, with no drift;
// so does a sequence waiting 1 s in a loop.
TEST_P(RepeatingPeriod, FiresOnExactFramesForAnHour) {
    const PeriodCase pc = GetParam();
    rt->time().frameTime = pc.frameTime;
    auto s = newScene();
    GameObject& a = s->createObject("A");
    Recorder& r = addRecorder(a, "a");
    // The calls start in frame 1, so call k is due in frame 1 + k * framesPerPeriod. At 1/60 s the
    // first is in frame 61 and the 3600th in frame 216001, which is hour + 1, the last frame run.
    const long hour = 3600 * pc.framesPerPeriod;
    r.onStart = [&](Recorder& self) {
        self.invokeRepeating("Tick", 1, 1);
        self.startSequence("loop", timedLoop(self, 1.0, 3600));
    };
    activate(std::move(s));
    frames(hour + 1); // started in frame 1
    std::vector<long> ticks = tickFrames("a");
    // Fatal, like the size check on the sequence below, because the loop at the end uses one index
    // for both lists.
    ASSERT_EQ(ticks.size(), 3600u);
    std::vector<long> seq;
    for (auto& e : coretest::eventsWith("a:seq@"))
        seq.push_back(std::stol(e.substr(e.find('@') + 1)));
    ASSERT_EQ(seq.size(), 3600u);
    for (size_t k = 0; k < ticks.size(); ++k) {
        ASSERT_EQ(ticks[k], 1 + static_cast<long>(k + 1) * pc.framesPerPeriod) << "call " << k + 1;
        ASSERT_EQ(seq[k], 1 + static_cast<long>(k + 1) * pc.framesPerPeriod) << "resume " << k + 1;
    }
}

// Several of these frame times have no exact binary value: adding 0.1 ten times in doubles gives
// slightly less than 1. A timer that compared a plain running sum with the period could fire a
// frame late.
INSTANTIATE_TEST_SUITE_P(FrameTimes, RepeatingPeriod,
                         ::testing::Values(PeriodCase{1.0 / 60, 60}, PeriodCase{1.0 / 30, 30},
                                           PeriodCase{0.02, 50}, PeriodCase{0.1, 10},
                                           PeriodCase{1.0 / 144, 144}));

TEST_F(CoreTest, DelayAndPeriodDifferAndPeriodZeroCallsOnce) {
    auto s = newScene();
    GameObject& a = s->createObject("A");
    Recorder& r = addRecorder(a, "a");
    Recorder& once = addRecorder(a, "once");
    r.onStart = [](Recorder& self) { self.invokeRepeating("Tick", 3, 1); };
    once.onStart = [](Recorder& self) { self.invoke("Tick", 0.5); };
    activate(std::move(s));
    frames(1 + 300);
    // At 60 frames a second the 3 s delay ends 180 frames after frame 1, and the 1 s period then
    // adds 60 each time. Frame 301 is the last one run, so the third call falls right at the edge.
    EXPECT_THAT(tickFrames("a"), ElementsAre(181, 241, 301));
    EXPECT_THAT(tickFrames("once"), ElementsAre(31));
    EXPECT_FALSE(once.isInvoking("Tick"));
    EXPECT_TRUE(r.isInvoking("Tick"));
}

TEST_F(CoreTest, TimeScaleZeroHoldsWaitsRepeatingCallsAndPhysicsButNotFrames) {
    coretest::RecordingSystem sys;
    rt->addSystem(&sys);
    auto s = newScene();
    GameObject& a = s->createObject("A");
    Recorder& r = addRecorder(a, "a");
    r.onStart = [](Recorder& self) {
        self.invokeRepeating("Tick", 1, 1);
        self.startSequence("loop", timedLoop(self, 1.0, 5));
    };
    activate(std::move(s));
    // Frame 1 starts the calls and 30 more frames use up half of their first second.
    frames(31); // half a second after the start
    rt->time().timeScale = 0;
    int stepsBefore = sys.steps;
    events().clear();
    frames(600);
    EXPECT_EQ(sys.steps, stepsBefore);
    EXPECT_THAT(tickFrames("a"), IsEmpty());
    EXPECT_THAT(coretest::eventsWith("a:seq"), IsEmpty());
    EXPECT_EQ(coretest::countOf("a:update"), 600); // frames still run
    rt->time().timeScale = 1;
    frames(30);
    // The other half second, then on the beat again.
    EXPECT_THAT(tickFrames("a"), ElementsAre(661));
    EXPECT_THAT(coretest::eventsWith("a:seq"), ElementsAre("a:seq@661"));
    frames(60);
    EXPECT_THAT(tickFrames("a"), ElementsAre(661, 721));
    // The system is a local that the runtime knows by pointer, so it has to be taken out before it
    // leaves scope.
    rt->removeSystem(&sys);
}

TEST_F(CoreTest, HalfTimeScaleHalvesPhysicsStepsAndStretchesWaits) {
    coretest::RecordingSystem sys;
    rt->addSystem(&sys);
    auto s = newScene();
    GameObject& a = s->createObject("A");
    Recorder& r = addRecorder(a, "a");
    r.onStart = [](Recorder& self) { self.invokeRepeating("Tick", 1, 1); };
    activate(std::move(s));
    rt->time().timeScale = 0.5;
    frames(241);
    // At half scale two frames make up one physics step, so 241 frames give 120 whole steps with
    // half a step left over. One scaled second takes 120 frames, hence calls in frames 121 and
    // 241.
    EXPECT_EQ(sys.steps, 120);
    EXPECT_THAT(tickFrames("a"), ElementsAre(121, 241));
    rt->removeSystem(&sys);
}

TEST_F(CoreTest, SequenceRunsToItsFirstWaitAtOnceAndWaitZeroResumesNextFrame) {
    auto s = newScene();
    GameObject& a = s->createObject("A");
    Recorder& r = addRecorder(a, "a");
    activate(std::move(s));
    rt->frame();
    events().clear();
    r.startSequence("Every", r.Every(0, 2));
    // A zero wait still suspends: startSequence returns before the first record, and each later
    // frame gets through one turn of the loop. The count drops to 0 in the same frame as the last
    // record.
    EXPECT_THAT(events(), IsEmpty()); // suspended at its first wait(0)
    EXPECT_EQ(r.runningSequences(), 1);
    rt->frame();
    EXPECT_THAT(coretest::eventsWith("a:seq"), ElementsAre("a:seq 1"));
    rt->frame();
    EXPECT_THAT(coretest::eventsWith("a:seq"), ElementsAre("a:seq 1", "a:seq 2"));
    EXPECT_EQ(r.runningSequences(), 0);

    events().clear();
    r.startSequence("holds", holdsALocal(r));
    // Recorded with no frame in between, so the body up to its first wait runs inside
    // startSequence.
    EXPECT_THAT(events(), ElementsAre("a:before wait"));
}

TEST_F(CoreTest, SequencesEndWhenTheObjectGoesOffButNotWhenTheBehaviourIsDisabled) {
    auto s = newScene();
    GameObject& a = s->createObject("A");
    GameObject& b = s->createObject("B");
    Recorder& ra = addRecorder(a, "a");
    Recorder& rb = addRecorder(b, "b");
    activate(std::move(s));
    rt->frame();
    ra.startSequence("holds", holdsALocal(ra));
    rb.startSequence("loop", timedLoop(rb, 1.0, 3));
    frames(30);
    events().clear();
    a.setActive(false); // ends a's sequence and frees its locals at once
    // The order matters: the sequence's locals are destroyed before the behaviour hears that it
    // was switched off.
    EXPECT_THAT(events(), ElementsAre("a:locals gone", "a:off"));
    EXPECT_EQ(ra.runningSequences(), 0);
    rb.setEnabled(false); // b's goes on, and a disabled behaviour may start another
    rb.startSequence("Every", rb.Every(0.5, 1));
    // Long enough to pass frame 601, where a's 10 s wait would have ended had the sequence
    // survived. Switching a on again then shows that nothing was merely paused.
    frames(700);
    a.setActive(true);
    frames(10);
    EXPECT_THAT(coretest::eventsWith("a:after"), IsEmpty());
    // The loop began after frame 1, so its seconds end in frames 61, 121 and 181, although b was
    // disabled in frame 31. The '@' in the prefix keeps out the "b:seq 1" that Every records.
    EXPECT_THAT(coretest::eventsWith("b:seq@"), ElementsAre("b:seq@61", "b:seq@121", "b:seq@181"));
    EXPECT_EQ(coretest::countOf("b:seq 1"), 1);
}

TEST_F(CoreTest, SequenceThatSwitchesItsOwnObjectOffEndsAtItsNextWait) {
    auto s = newScene();
    GameObject& a = s->createObject("A");
    Recorder& r = addRecorder(a, "a");
    activate(std::move(s));
    rt->frame();
    auto selfOff = [](Recorder& self) -> Sequence {
        Sentinel guard{self.id};
        co_await wait(0.5);
        // A coroutine cannot be destroyed while its body is running, so this call returns and the
        // next line is still reached. The sequence ends at the following wait, which is where the
        // guard goes.
        self.owner().setActive(false);
        coretest::record(self.id + ":still running");
        co_await wait(0.5);
        coretest::record(self.id + ":never");
    };
    r.startSequence("selfOff", selfOff(r));
    // Both half seconds would fit into these 120 frames, so the missing "never" is not just a wait
    // still pending.
    frames(120);
    EXPECT_EQ(coretest::countOf("a:off"), 1);
    EXPECT_EQ(coretest::countOf("a:still running"), 1);
    EXPECT_EQ(coretest::countOf("a:locals gone"), 1);
    EXPECT_EQ(coretest::countOf("a:never"), 0);
    EXPECT_EQ(r.runningSequences(), 0);
}

TEST_F(CoreTest, StopSequenceByNameLeavesTheOthers) {
    auto s = newScene();
    GameObject& a = s->createObject("A");
    Recorder& r = addRecorder(a, "a");
    activate(std::move(s));
    r.startSequence("first", holdsALocal(r));
    r.startSequence("second", r.Every(1, 1));
    // Ends the sequence at once: its local is already gone before another frame runs, while
    // "second" keeps its place and records after its 1 s.
    r.stopSequence("first");
    EXPECT_EQ(coretest::countOf("a:locals gone"), 1);
    frames(61);
    EXPECT_EQ(coretest::countOf("a:seq 1"), 1);
}

TEST_F(CoreTest, SequenceOnASwitchedOffObjectDoesNotStart) {
    auto s = newScene();
    GameObject& a = s->createObject("A");
    Recorder& r = addRecorder(a, "a");
    activate(std::move(s));
    a.setActive(false);
    // Calling holdsALocal builds the coroutine without running its body; startSequence does that.
    // When it refuses, not even the part before the first wait is executed.
    r.startSequence("holds", holdsALocal(r));
    EXPECT_EQ(coretest::countOf("a:before wait"), 0);
    EXPECT_EQ(r.runningSequences(), 0);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0], "error: /A: holds: timed sequence not started: the object is switched off");
}

TEST_F(CoreTest, RepeatingCallsRunWhileDisabledOrSwitchedOffAndEndWithTheBehaviour) {
    auto s = newScene();
    GameObject& a = s->createObject("A");
    GameObject& b = s->createObject("B");
    Recorder& ra = addRecorder(a, "a");
    Recorder& rb = addRecorder(b, "b");
    activate(std::move(s));
    ra.invokeRepeating("Tick", 1, 1);
    rb.invokeRepeating("Tick", 1, 1);
    ra.setEnabled(false);
    b.setActive(false);
    frames(120);
    // Scheduled before the first frame ran, so the seconds end in frames 60 and 120, not 61 and
    // 121 as for calls made from onStart.
    EXPECT_THAT(tickFrames("a"), ElementsAre(60, 120));
    EXPECT_THAT(tickFrames("b"), ElementsAre(60, 120));
    // A disabled behaviour may start new ones too.
    ra.invoke("Pick", 0.5);
    // Cancels by method name, so the Pick scheduled just before still arrives, and a's Tick list
    // stops at 120.
    ra.cancelInvoke("Tick");
    rt->destroyImmediate(b);
    frames(120);
    EXPECT_THAT(tickFrames("a"), ElementsAre(60, 120));
    EXPECT_THAT(tickFrames("b"), ElementsAre(60, 120));
    EXPECT_EQ(coretest::countOf("a:Pick0"), 1);
    EXPECT_FALSE(rb.isInvoking("Tick"));
}

TEST_F(CoreTest, RepeatingCallsStartedTogetherRunEarliestFirstThenInStartOrder) {
    auto s = newScene();
    GameObject& a = s->createObject("A");
    Recorder& r1 = addRecorder(a, "one");
    Recorder& r2 = addRecorder(a, "two");
    Recorder& r3 = addRecorder(a, "three");
    activate(std::move(s));
    // Started in a different order from the one the components were added in, so the checks can
    // tell start order from component order.
    r2.invokeRepeating("Tick", 1, 1);
    r1.invokeRepeating("Tick", 1, 1);
    // 0.99 s is 59.4 frames, which rounds up to frame 60, the same frame as the two 1 s calls. It
    // was started last but is due earliest, so it must run first.
    r3.invoke("Tick", 0.99);
    events().clear();
    frames(60);
    EXPECT_THAT(tickFrames("one"), ElementsAre(60));
    EXPECT_THAT(tickFrames("two"), ElementsAre(60));
    EXPECT_THAT(tickFrames("three"), ElementsAre(60));
    auto all = events();
    // An event that is missing gives the position past the end, which could satisfy a less-than
    // check; the three frame checks above rule that out.
    auto pos = [&](const std::string& e) { return std::find(all.begin(), all.end(), e) - all.begin(); };
    EXPECT_LT(pos("three:Tick@60"), pos("two:Tick@60"));
    EXPECT_LT(pos("two:Tick@60"), pos("one:Tick@60"));
}

TEST_F(CoreTest, UnknownRepeatingMethodIsReportedNotScheduled) {
    auto s = newScene();
    GameObject& a = s->createObject("A");
    Recorder& r = addRecorder(a, "a");
    activate(std::move(s));
    r.invokeRepeating("Nope", 0, 1);
    EXPECT_FALSE(r.isInvoking("Nope"));
    // Checked fatally first, since the next line reads the first error.
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0], "error: /A: invokeRepeating: Recorder has no handler 'Nope'");
}
