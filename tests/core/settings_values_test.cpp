// Settings values out of range or unknown, and the addresses the browser is given.
#include "engine/core/platform.hpp"
#include "engine/core/settings.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Settings;

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(SettingsValues, EachBadValueIsNamedAndTheDefaultStands) {
    struct Case {
        const char* json;
        const char* said; // the warning, after "FILE: "
        const char* key;
        const char* value; // what the setting reads afterwards
    } cases[] = {
        {R"({"window": {"width": 18446744073709551615}})",
         "/window/width: 18446744073709551615 is out of range (320 to 7680); using 1280", "window.width",
         "1280"},
        {R"({"window": {"width": -5}})", "/window/width: -5 is out of range (320 to 7680); using 1280",
         "window.width", "1280"},
        {R"({"window": {"height": 0}})", "/window/height: 0 is out of range (240 to 4320); using 720",
         "window.height", "720"},
        {R"({"window": {"height": 1e400}})", "line 1, column 27: /window/height: number overflow",
         "window.height", "720"},
        {R"({"window": {"widht": 800}})", "/window/widht: unknown setting", "window.width", "1280"},
        {R"({"sound": true})", "/sound: unknown setting", "sound", ""},
        {R"({"page": {"store": "https://user:pass@example.org/"}})", "/page/store: ", "page.store", ""},
        {R"({"page.store": 5})", "/page.store: expected an https:// address, got 5", "page.store", ""},
    };
    for (const Case& c : cases) {
        Settings s;
        std::string w = s.loadText(c.json, "settings.json");
        EXPECT_EQ(w.rfind(std::string("settings.json: ") + c.said, 0), 0u) << c.json << "\n  " << w;
        EXPECT_EQ(s.getText(c.key), c.value) << c.json;
    }
    Settings s;
    EXPECT_EQ(s.loadText(
                  R"({"window": {"width": 320, "height": 4320}, "page.store": "https://example.org:8443/x"})",
                  "settings.json"),
              "")
        << "the ends of the ranges and a good address are taken";
    EXPECT_EQ(s.getInt("window.width"), 320);
    EXPECT_EQ(s.getText("page.store"), "https://example.org:8443/x");
}

TEST(Addresses, OnlyPrintableAsciiToAHostNameIsOpened) {
    struct Case {
        std::string url;
        const char* refusal; // "" = opened
    } cases[] = {
        {"https://example.org/a?q=1#top", ""},
        {"https://a-b.example.org./", ""},
        {"https://example.org:443", ""},
        {"http://example.org/", "only https://"},
        {"https://", "only https://"},
        {"https://example.org/a\xc2\xa0"
         "b",
         "printable ASCII"},                                     // U+00A0
        {"https://example.org/\xe3\x80\x80", "printable ASCII"}, // U+3000
        {"https://example.org/\xc2\x85", "printable ASCII"},     // U+0085
        {"https://example.org/\xe2\x80\xae"
         "gpj.exe",
         "printable ASCII"}, // U+202E
        {"https://example.org/a\tb", "printable ASCII"},
        {"https://user:pass@host/", "user name or password"},
        {"https://example.org@evil.example/", "user name or password"},
        {"https://exa_mple.org/", "is not a host name"},
        {"https://-example.org/", "is not a host name"},
        {"https://example..org/", "is not a host name"},
        {"https://example.org\\@evil/", "user name or password"},
        {"https://example.org:99999/", "is not a port"},
        {"https://example.org:/", "is not a port"},
        {"https://" + std::string(64, 'a') + ".org/", "is not a host name"},
    };
    for (const Case& c : cases) {
        std::string why = engine::Platform::refusal(c.url);
        if (*c.refusal) {
            EXPECT_TRUE(has(why, c.refusal)) << c.url << ": " << why;
        } else {
            EXPECT_EQ(why, "") << c.url;
        }
        EXPECT_EQ(engine::Platform::canOpen(c.url), *c.refusal == 0) << c.url;
    }
}

} // namespace
