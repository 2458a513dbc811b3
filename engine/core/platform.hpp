// Stand-ins for the platform services no desktop can answer: the host activity, advertisements,
// the social platform and share. Each call writes its line to the platform journal
// (see the scenario language) and, on the desktop, may do something harmless and visible.
// The browser opens https addresses with xdg-open through an argument vector, never a shell (in
// the browser build: a new tab; share there uses the browser's share sheet, else the clipboard);
// under the scenario runner nothing leaves the process.
//
// The social stand-in answers sign-in and score reports as a real platform would, later: the
// result reaches the asking behaviour's callback at the start of the next frame (see runtime.hpp),
// or never when the platform does not answer. Which answer it gives is the setting
// social.answer.signIn / social.answer.report ("success", the default, "failure" or "none"),
// unless the scenario runner chose one. An answer for a behaviour that is gone by then (its
// object destroyed, its scene unloaded) is dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Journal;
class Settings;
class Behaviour;

enum class SocialRequest { SignIn, Report };
enum class SocialAnswer { Success, Failure, None };
// "success", "failure", "none"; nullopt for anything else.
std::optional<SocialAnswer> parseSocialAnswer(const std::string& word);

class Platform {
public:
    // Settings may be null (the built-in answers then hold).
    Platform(Journal& journal, bool scenarioMode, const Settings* settings = nullptr);
    // "host NAME"
    void hostCall(const std::string& name);
    // "browser URL"; opens only https:// addresses outside scenario mode.
    void openUrl(const std::string& url);
    // "share SUBJECT|TEXT"
    void share(const std::string& subject, const std::string& text);
    // "ad banner NAME", "ad splash"
    void adBanner(const std::string& name);
    void adSplash();
    // "social sign-in", "social report BOARD SCORE", "social achievements" (and
    // "social leaderboard BOARD" below). `done` gets true on
    // success; it runs inside the runtime's error boundary, as a callback of `asker`.
    using SocialDone = std::function<void(bool success)>;
    void socialSignIn();
    void socialSignIn(Behaviour& asker, SocialDone done);
    void socialReport(const std::string& board, std::int64_t score);
    void socialReport(const std::string& board, std::int64_t score, Behaviour& asker, SocialDone done);
    void socialAchievements();
    // "social leaderboard BOARD": the platform's screen of that leaderboard.
    void socialLeaderboard(const std::string& board);
    // Whether the local player is signed in: from the delivery of a successful sign-in answer on,
    // for the rest of this run (a failed or unanswered sign-in leaves it false).
    bool socialSignedIn() const { return m_signedIn; }

    // The answer the following requests of that kind get: `answer`, or with nullopt the setting.
    void setSocialAnswer(SocialRequest kind, std::optional<SocialAnswer> answer);
    SocialAnswer socialAnswer(SocialRequest kind) const;
    // Runs the answers due (those given before this call; ones asked for meanwhile wait for the
    // next call). `run` calls the callback inside the error boundary of the asker.
    using Deliver =
        std::function<void(Behaviour& asker, const char* what, const std::function<void()>& call)>;
    void deliverSocialAnswers(const Deliver& run);
    // Answers given and not yet delivered.
    size_t pendingSocialAnswers() const { return m_answers.size(); }

    // Desktop hooks (set by the app): what a host call does beyond the journal line, and what
    // the player is told when a page could not be opened (the address and why).
    std::function<void(const std::string&)> onHostCall;
    std::function<void(const std::string& url, const std::string& why)> onOpenFailed;
    // What a share does beyond the journal line (the desktop puts the text on the clipboard; in
    // a browser the page has done that already): the UI tells the player.
    std::function<void(const std::string& subject, const std::string& text)> onShare;
    // What opening one of the social platform's screens does beyond the journal line
    // ("achievements", "leaderboard").
    std::function<void(const std::string& screen)> onSocialScreen;
    bool scenarioMode() const { return m_scenario; }
    // An address the browser is given: https://, then printable ASCII only, no user name or
    // password, and a host name (letters, digits and '-' in dot-separated labels) with an
    // optional port.
    static bool canOpen(const std::string& url);
    // Why an address is not opened ("" when it is).
    static std::string refusal(const std::string& url);

private:
    struct Answer {
        Behaviour* asker;
        std::weak_ptr<const void> life;
        const char* what; // "social sign-in", "social report"
        SocialRequest kind;
        SocialDone done;
        bool success;
    };
    void answerLater(SocialRequest kind, const char* what, Behaviour& asker, SocialDone done);

    Journal& m_journal;
    bool m_scenario;
    const Settings* m_settings;
    std::optional<SocialAnswer> m_answerOverride[2];
    std::vector<Answer> m_answers;
    bool m_signedIn = false;
};

} // namespace engine
