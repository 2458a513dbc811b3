// Stand-ins for the platform services no desktop can answer: the host activity, advertisements,
// the social platform and share. Each call writes its line to the platform journal
// (see the scenario language) and, on the desktop, may do something harmless and visible.
// The browser opens https addresses with xdg-open through an argument vector, never a shell (in
// the browser build: a new tab; share there uses the browser's share sheet, else the clipboard);
// under the scenario runner nothing leaves the process.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class Journal;

class Platform {
public:
    explicit Platform(Journal& journal, bool scenarioMode);
    // "host NAME"
    void hostCall(const std::string& name);
    // "browser URL"; opens only https:// addresses outside scenario mode.
    void openUrl(const std::string& url);
    // "share SUBJECT|TEXT"
    void share(const std::string& subject, const std::string& text);
    // "ad banner NAME", "ad splash"
    void adBanner(const std::string& name);
    void adSplash();
    // "social sign-in", "social report BOARD SCORE", "social achievements"
    void socialSignIn();
    void socialReport(const std::string& board, std::int64_t score);
    void socialAchievements();

    // Desktop hooks (set by the app): what a host call does beyond the journal line, and what
    // the player is told when a page could not be opened (the address and why).
    std::function<void(const std::string&)> onHostCall;
    std::function<void(const std::string& url, const std::string& why)> onOpenFailed;
    bool scenarioMode() const { return m_scenario; }

private:
    Journal& m_journal;
    bool m_scenario;
};

} // namespace engine
