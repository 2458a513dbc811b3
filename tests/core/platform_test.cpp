/*
 * Checks what the platform layer records, and what it really does, when the game asks for
 * something outside itself. A Platform built with true as its second argument runs in scenario
 * mode and only writes journal lines; with false it also hands accepted addresses to xdg-open. To
 * see that hand-over, the tests point PATH at a temporary folder that holds a small recording
 * script, or nothing at all. PATH belongs to the whole process, so it is put back afterwards. The
 * last test covers the debug log, which keeps its lines in memory.
 */
#include "engine/core/log.hpp"
#include "engine/core/platform.hpp"

#include "tests/support/temp_dir.hpp"

#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <thread>

namespace {

using Lines = std::vector<std::string>;

TEST(Platform, EveryCallWritesItsJournalLine) {
    engine::Journal j;
    j.quiet = true;
    engine::Platform p(j, true);
    Lines hostCalls;
    p.onHostCall = [&](const std::string& n) { hostCalls.push_back(n); };
    p.hostCall("ShowAD");
    p.hostCall("exit");
    p.openUrl("https://example.org/store?id=1");
    // Title and text are joined by a bare '|', and a '|' inside the text is not escaped, so only
    // the first one in the line separates them, provided the title has none.
    p.share("Farm game", "Play it: https://example.org | now");
    p.adBanner("LevelSelection");
    p.adSplash();
    p.socialSignIn();
    // The score needs more than 32 bits, so one cut down to an int would show in the journal line.
    p.socialReport("Leaderboard", 1234567890123LL);
    p.socialAchievements();
    EXPECT_EQ(j.lines(), (Lines{"host ShowAD", "host exit", "browser https://example.org/store?id=1",
                                "share Farm game|Play it: https://example.org | now",
                                "ad banner LevelSelection", "ad splash", "social sign-in",
                                "social report Leaderboard 1234567890123", "social achievements"}));
    // The hook hears the host calls alone, by bare name and in order; ads, shares and sign-ins do
    // not reach it.
    EXPECT_EQ(hostCalls, (Lines{"ShowAD", "exit"}));
}

// A stand-in opener on PATH records what it was given.
class Browser : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("PATH");
        // Copied into a string because the setenv below may invalidate the pointer that getenv
        // returned.
        m_oldPath = old ? old : "/usr/bin:/bin";
        m_marker = m_dir.file("opened");
        const std::string opener = m_dir.file("xdg-open");
        // The script writes its argument count and first argument to a .part file and then renames
        // it, so the marker never appears half written. The old PATH stays behind the temporary
        // folder because the script still needs mv.
        TempDir::write(opener, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + m_marker + ".part'\nmv '" +
                                   m_marker + ".part' '" + m_marker + "'\n");
        ASSERT_EQ(::chmod(opener.c_str(), 0755), 0);
        ::setenv("PATH", (m_dir.path() + ":" + m_oldPath).c_str(), 1);
    }
    void TearDown() override { ::setenv("PATH", m_oldPath.c_str(), 1); }
    // The opener runs detached: give it a moment.
    std::string opened(int waitMs) {
        // Looks every 10 ms and returns as soon as the marker exists, so opened(5000) sleeps at
        // most 500 times. An empty result means nothing was opened in that time.
        for (int i = 0; i < waitMs / 10 && !TempDir::exists(m_marker); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return TempDir::exists(m_marker) ? TempDir::read(m_marker) : "";
    }
    TempDir m_dir;
    std::string m_oldPath, m_marker;
};

TEST_F(Browser, OpensHttpsAsOneArgumentWithoutAShell) {
    engine::Journal j;
    j.quiet = true;
    engine::Platform p(j, false);
    // A shell would act on the $(...), the semicolon, the quotes, the & and the backticks. The
    // expected count of 1 and the unchanged text show that the address went through as one plain
    // argument.
    const std::string url = "https://example.org/a?q=$(touch%20x);b='c'&d=`e`";
    bool failed = false;
    p.onOpenFailed = [&](const std::string&, const std::string&) { failed = true; };
    p.openUrl(url);
    EXPECT_EQ(opened(5000), "1\n" + url + "\n");
    EXPECT_FALSE(failed);
    EXPECT_EQ(j.lines(), (Lines{"browser " + url}));
}

TEST_F(Browser, RefusesAnythingButHttpsAndNeverOpensInScenarioMode) {
    engine::Journal j;
    j.quiet = true;
    engine::Platform desktop(j, false);
    for (const char* url :
         {"http://example.org/", "file:///etc/passwd", "javascript:alert(1)", "-n https://x.org", "https://",
          "https://example.org/a b", "HTTPS://example.org/"})
        desktop.openUrl(url);
    engine::Platform scenario(j, true);
    scenario.openUrl("https://example.org/");
    // One wait covers all eight requests, since any of them being opened would have left the
    // marker.
    EXPECT_EQ(opened(300), "");
    EXPECT_EQ(j.lines().size(), 8u) << "each request is journaled whether or not it is opened";
    EXPECT_EQ(j.lines().back(), "browser https://example.org/");
}

TEST(BrowserMissing, APageThatCannotBeOpenedIsReportedNotPassedOver) {
    // No opener anywhere on PATH: the request is journaled, logged and handed to the hook that
    // tells the player, instead of vanishing in the detached child.
    TempDir empty;
    const char* old = std::getenv("PATH");
    const std::string oldPath = old ? old : "/usr/bin:/bin";
    ::setenv("PATH", empty.path().c_str(), 1);
    engine::Journal j;
    j.quiet = true;
    engine::Platform p(j, false);
    std::vector<std::pair<std::string, std::string>> failures;
    p.onOpenFailed = [&](const std::string& url, const std::string& why) { failures.push_back({url, why}); };
    p.openUrl("https://example.org/privacy");
    p.openUrl("http://example.org/");
    ::setenv("PATH", oldPath.c_str(), 1);
    // PATH is already back at this point, so a failing ASSERT below cannot leave later tests
    // without it.
    EXPECT_EQ(j.lines(), (Lines{"browser https://example.org/privacy", "browser http://example.org/"}));
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0], std::make_pair(std::string("https://example.org/privacy"),
                                          std::string("xdg-open was not found on PATH")));
    // The second address fails for its scheme although no opener exists either, so the address is
    // judged before the opener is looked for.
    EXPECT_EQ(failures[1].second, "only https:// addresses are opened");
}

TEST(DebugLog, KeepsMessagesLiterallyAndMarksErrors) {
    engine::DebugLog log;
    log.quiet = true;
    log.write("Level 3 \"done\" 完成");
    log.error("/Canvas/Go: press: no reference");
    log.warning("store kept aside");
    log.write("");
    // write adds no prefix and keeps even an empty message as a line of its own; error and warning
    // put their word in front.
    EXPECT_EQ(log.lines(), (Lines{"Level 3 \"done\" 完成", "error: /Canvas/Go: press: no reference",
                                  "warning: store kept aside", ""}));
}

} // namespace
