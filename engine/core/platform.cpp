#include "engine/core/platform.hpp"

#include "engine/core/behaviour.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/settings.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {

void note(const std::string& text) {
    if (Runtime::exists())
        Runtime::current().log().warning(text);
    else
        std::fprintf(stderr, "warning: %s\n", text.c_str());
}

#ifndef __EMSCRIPTEN__
// Starts `xdg-open URL` detached: the child forks the opener and exits at once, so no zombie is
// left and the game never waits for the browser. No shell is involved.
bool launchOpener(const std::string& url) {
    pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        pid_t grandchild = ::fork();
        if (grandchild == 0) {
            int null = ::open("/dev/null", O_RDWR);
            if (null >= 0) {
                ::dup2(null, 0);
                ::dup2(null, 1);
                ::dup2(null, 2);
            }
            char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
            ::execvp("xdg-open", argv);
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    for (;;) {
        if (::waitpid(child, &status, 0) >= 0) break;
        if (errno != EINTR) return true; // reaped elsewhere (SIGCHLD ignored): assume it ran
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The opener's path as execvp would find it on PATH, or empty when there is none: execvp's
// failure happens in the detached grandchild, where nobody sees it.
std::string findOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path && *path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        std::string full = (dir.empty() ? "." : dir) + "/" + name;
        struct stat st {};
        if (::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(full.c_str(), X_OK) == 0)
            return full;
        start = end + 1;
    }
    return "";
}

#else
// In a browser page: a new tab, which cannot reach back into the game's page. False when the
// browser refused it (a pop-up blocker).
// clang-format off
EM_JS(int, vellaria_open_tab, (const char* url), {
    const tab = window.open(UTF8ToString(url), "_blank");
    if (!tab) return 0;
    try { tab.opener = null; } catch (e) { /* another origin already */ }
    return 1;
});

// The text to the clipboard, as on the desktop, and the browser's share sheet where there is one.
EM_JS(void, vellaria_share, (const char* subject, const char* text), {
    const title = UTF8ToString(subject), body = UTF8ToString(text);
    if (navigator.clipboard && navigator.clipboard.writeText)
        navigator.clipboard.writeText(body).catch(function (e) { console.warn("vellaria: share:", e); });
    if (navigator.share) navigator.share({ title: title, text: body }).catch(function () {});
});
// clang-format on
#endif

} // namespace

namespace {

bool isHostName(const std::string& host) {
    if (host.empty() || host.size() > 253) return false;
    size_t start = 0;
    while (start <= host.size()) {
        size_t dot = host.find('.', start);
        if (dot == std::string::npos) dot = host.size();
        const size_t len = dot - start;
        if (len == 0 || len > 63) return false;
        if (host[start] == '-' || host[dot - 1] == '-') return false;
        for (size_t i = start; i < dot; ++i) {
            const char c = host[i];
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'))
                return false;
        }
        start = dot + 1;
    }
    return true;
}

} // namespace

std::optional<SocialAnswer> parseSocialAnswer(const std::string& word) {
    if (word == "success") return SocialAnswer::Success;
    if (word == "failure") return SocialAnswer::Failure;
    if (word == "none") return SocialAnswer::None;
    return std::nullopt;
}

std::string Platform::refusal(const std::string& url) {
    static const std::string scheme = "https://";
    if (url.compare(0, scheme.size(), scheme) != 0 || url.size() == scheme.size())
        return "only https:// addresses are opened";
    if (url.size() > 2048) return "the address is longer than 2048 characters";
    // Printable ASCII only: no spaces or controls of any alphabet, no direction overrides, nothing
    // that shows differently from what it opens.
    for (unsigned char c : url)
        if (c < 0x21 || c > 0x7e)
            return "the address holds a space, a control or a character outside printable ASCII";
    const size_t start = scheme.size();
    size_t end = url.find_first_of("/?#", start);
    if (end == std::string::npos) end = url.size();
    const std::string authority = url.substr(start, end - start);
    if (authority.find('@') != std::string::npos) return "the address carries a user name or password";
    std::string host = authority;
    if (size_t colon = authority.rfind(':'); colon != std::string::npos) {
        const std::string port = authority.substr(colon + 1);
        bool digits = !port.empty() && port.size() <= 5;
        for (char c : port)
            digits = digits && c >= '0' && c <= '9';
        if (!digits || std::stoi(port) < 1 || std::stoi(port) > 65535) return "'" + port + "' is not a port";
        host = authority.substr(0, colon);
    }
    if (!host.empty() && host.back() == '.') host.pop_back(); // the root of the name
    if (!isHostName(host)) return "'" + host + "' is not a host name";
    return "";
}

bool Platform::canOpen(const std::string& url) {
    return refusal(url).empty();
}

Platform::Platform(Journal& journal, bool scenarioMode, const Settings* settings)
    : m_journal(journal), m_scenario(scenarioMode), m_settings(settings) {}

void Platform::hostCall(const std::string& name) {
    m_journal.write("host " + name);
    if (onHostCall) onHostCall(name);
}

void Platform::openUrl(const std::string& url) {
    m_journal.write("browser " + url);
    if (m_scenario) return;
    auto failed = [&](const std::string& why) {
        note("browser: could not open '" + url + "': " + why);
        if (onOpenFailed) onOpenFailed(url, why);
    };
    if (std::string why = refusal(url); !why.empty()) return failed(why);
#ifdef __EMSCRIPTEN__
    if (!vellaria_open_tab(url.c_str())) failed("the browser did not open a new tab");
#else
    if (findOnPath("xdg-open").empty()) return failed("xdg-open was not found on PATH");
    if (!launchOpener(url)) failed("xdg-open could not be started");
#endif
}

void Platform::share(const std::string& subject, const std::string& text) {
    m_journal.write("share " + subject + "|" + text);
#ifdef __EMSCRIPTEN__
    // The page puts the text on the clipboard and offers the browser's share sheet; the hook
    // tells the player, as on the desktop.
    if (!m_scenario) vellaria_share(subject.c_str(), text.c_str());
#endif
    if (!m_scenario && onShare) onShare(subject, text);
}

void Platform::adBanner(const std::string& name) {
    m_journal.write("ad banner " + name);
}

void Platform::adSplash() {
    m_journal.write("ad splash");
}

void Platform::socialSignIn() {
    m_journal.write("social sign-in");
}

void Platform::socialSignIn(Behaviour& asker, SocialDone done) {
    socialSignIn();
    answerLater(SocialRequest::SignIn, "social sign-in", asker, std::move(done));
}

void Platform::socialReport(const std::string& board, std::int64_t score) {
    m_journal.write("social report " + board + " " + std::to_string(score));
}

void Platform::socialReport(const std::string& board, std::int64_t score, Behaviour& asker, SocialDone done) {
    socialReport(board, score);
    answerLater(SocialRequest::Report, "social report", asker, std::move(done));
}

void Platform::setSocialAnswer(SocialRequest kind, std::optional<SocialAnswer> answer) {
    m_answerOverride[static_cast<int>(kind)] = answer;
}

SocialAnswer Platform::socialAnswer(SocialRequest kind) const {
    if (const auto& chosen = m_answerOverride[static_cast<int>(kind)]) return *chosen;
    if (!m_settings) return SocialAnswer::Success;
    // The settings reader refuses other words, so anything else is the built-in default.
    auto a = parseSocialAnswer(
        m_settings->getText(kind == SocialRequest::SignIn ? "social.answer.signIn" : "social.answer.report"));
    return a ? *a : SocialAnswer::Success;
}

void Platform::answerLater(SocialRequest kind, const char* what, Behaviour& asker, SocialDone done) {
    SocialAnswer a = socialAnswer(kind);
    if (a == SocialAnswer::None || !done) return;
    m_answers.push_back(
        Answer{&asker, asker.lifetime(), what, kind, std::move(done), a == SocialAnswer::Success});
}

void Platform::deliverSocialAnswers(const Deliver& run) {
    if (m_answers.empty()) return;
    std::vector<Answer> due;
    due.swap(m_answers);
    for (Answer& a : due) {
        // The platform has signed the player in whether or not the asker is still there to hear it.
        if (a.kind == SocialRequest::SignIn && a.success) m_signedIn = true;
        if (a.life.expired()) continue; // the asker is gone
        run(*a.asker, a.what, [&a] { a.done(a.success); });
    }
}

void Platform::socialAchievements() {
    m_journal.write("social achievements");
    if (!m_scenario && onSocialScreen) onSocialScreen("achievements");
}

void Platform::socialLeaderboard(const std::string& board) {
    m_journal.write("social leaderboard " + board);
    if (!m_scenario && onSocialScreen) onSocialScreen("leaderboard");
}

} // namespace engine
