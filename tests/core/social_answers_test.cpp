// The social stand-in's answers: when they come in the frame, which answer, and never into a
// behaviour that is gone.
#include "engine/core/platform.hpp"
#include "engine/core/settings.hpp"

#include "tests/core/core_fixture.hpp"

#include <gmock/gmock.h>

using namespace engine;
using coretest::CoreTest;
using coretest::Recorder;
using coretest::RecordingSystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class SocialAnswers : public CoreTest {
protected:
    Recorder& asker(const std::string& id) {
        auto s = newScene("Main", 0);
        Recorder& r = addRecorder(s->createObject(id), id);
        activate(std::move(s));
        return r;
    }
    Platform::SocialDone note(const std::string& what) {
        return [what](bool ok) { coretest::record(what + (ok ? " yes" : " no")); };
    }
    std::vector<std::string> answers() {
        std::vector<std::string> out;
        for (auto& e : coretest::events())
            if (e.rfind("sign-in", 0) == 0 || e.rfind("report", 0) == 0 || e == "sys:physics")
                out.push_back(e);
        return out;
    }
};

TEST_F(SocialAnswers, ComeFirstInTheNextFrameInTheOrderAsked) {
    RecordingSystem sys;
    rt->addSystem(&sys);
    Recorder& r = asker("a");
    Platform& p = rt->platform();
    p.socialReport("Board", 1, r, note("report 1"));
    p.socialSignIn(r, note("sign-in"));
    EXPECT_THAT(answers(), IsEmpty()) << "nothing is answered while asking";
    rt->frame();
    // A request made inside an answer waits for the frame after.
    p.socialReport("Board", 2, r, [&](bool ok) {
        coretest::record(std::string("report 2") + (ok ? " yes" : " no"));
        p.socialReport("Board", 3, r, note("report 3"));
    });
    rt->frame();
    rt->frame();
    EXPECT_THAT(answers(), ElementsAre("report 1 yes", "sign-in yes", "sys:physics", "report 2 yes",
                                       "sys:physics", "report 3 yes", "sys:physics"));
    rt->removeSystem(&sys);
}

TEST_F(SocialAnswers, TheSettingOrTheChosenAnswerDecidesAtTheRequest) {
    Recorder& r = asker("a");
    Platform& p = rt->platform();
    rt->settings().set("social.answer.report", "failure");
    rt->settings().set("social.answer.signIn", "none");
    p.socialReport("Board", 1, r, note("report 1"));
    p.socialSignIn(r, note("sign-in 1"));
    p.setSocialAnswer(SocialRequest::Report, SocialAnswer::Success);
    p.socialReport("Board", 2, r, note("report 2"));
    // Changing the answer later does not change one already given.
    p.setSocialAnswer(SocialRequest::Report, SocialAnswer::None);
    p.setSocialAnswer(SocialRequest::SignIn, std::nullopt);
    rt->settings().set("social.answer.signIn", "success");
    p.socialSignIn(r, note("sign-in 2"));
    for (int i = 0; i < 5; ++i)
        rt->frame();
    EXPECT_THAT(answers(), ElementsAre("report 1 no", "report 2 yes", "sign-in 2 yes"));
    EXPECT_EQ(p.pendingSocialAnswers(), 0u);
    EXPECT_THAT(rt->journal().lines(), ElementsAre("social report Board 1", "social sign-in",
                                                   "social report Board 2", "social sign-in"));
}

TEST_F(SocialAnswers, AnAnswerRunsInItsAskersBoundaryAndNeverAfterItWentAway) {
    writeScene("Other", R"({"version": 1, "objects": [{"name": "Ground"}]})");
    Recorder& a = asker("a");
    Platform& p = rt->platform();
    p.socialSignIn(a, [](bool) { throw GameError("LeaderboardManager.Panel: reference not set"); });
    p.socialSignIn(a, note("sign-in after the error"));
    rt->frame();
    EXPECT_THAT(errors(),
                ElementsAre("error: /a: social sign-in: LeaderboardManager.Panel: reference not set"));
    // Destroyed at the end of the frame it asked in; then a whole scene that goes with its asker.
    a.onUpdate = [&](Recorder& self) {
        p.socialSignIn(self, note("sign-in destroyed"));
        rt->destroy(self.owner());
        self.onUpdate = nullptr;
    };
    rt->frame();
    rt->frame();
    auto s = newScene("Main", 0);
    Recorder& b = addRecorder(s->createObject("b"), "b");
    activate(std::move(s));
    p.socialReport("Board", 1, b, note("report unloaded"));
    rt->loadNow("Other");
    rt->frame();
    EXPECT_THAT(answers(), ElementsAre("sign-in after the error yes"));
}

} // namespace

namespace {

// The player counts as signed in from the delivery of a successful sign-in answer on, even when
// the asker is gone by then; a failed or unanswered sign-in leaves the player signed out.
TEST_F(SocialAnswers, SignedInFromTheSuccessfulAnswerOn) {
    Platform& p = rt->platform();
    Recorder& r = asker("a");
    p.setSocialAnswer(SocialRequest::SignIn, SocialAnswer::None);
    p.socialSignIn(r, note("sign-in"));
    rt->frame();
    EXPECT_FALSE(p.socialSignedIn());
    p.setSocialAnswer(SocialRequest::SignIn, SocialAnswer::Failure);
    p.socialSignIn(r, note("sign-in"));
    rt->frame();
    EXPECT_FALSE(p.socialSignedIn());
    p.setSocialAnswer(SocialRequest::SignIn, SocialAnswer::Success);
    p.socialSignIn(r, note("sign-in"));
    EXPECT_FALSE(p.socialSignedIn()) << "signed in before the answer came";
    rt->destroyImmediate(r.owner());
    rt->frame();
    EXPECT_TRUE(p.socialSignedIn());
    EXPECT_THAT(answers(), ElementsAre("sign-in no"));
    // A failed sign-in later does not sign the player out.
    Recorder& b = asker("b");
    p.setSocialAnswer(SocialRequest::SignIn, SocialAnswer::Failure);
    p.socialSignIn(b, note("sign-in"));
    rt->frame();
    EXPECT_TRUE(p.socialSignedIn());
}

} // namespace
