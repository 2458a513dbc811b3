#include "engine/core/settings.hpp"

#include "engine/core/json_util.hpp"
#include "engine/core/platform.hpp"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace engine {

using jsonutil::Json;

namespace {

// Texts limited to a few words.
const std::map<std::string, std::vector<std::string>>& choices() {
    static const std::map<std::string, std::vector<std::string>> c = {
        {"vsync", {"off", "on", "adaptive"}},
        {"social.answer.signIn", {"success", "failure", "none"}},
        {"social.answer.report", {"success", "failure", "none"}},
        {"render.shadows", {"off", "low", "high"}},
        {"camera.view", {"near", "far", "cab", "above"}},
    };
    return c;
}

// Keys a control may be bound to: a letter, a digit, Space or a modifier key (the arrow keys
// always drive as well; Enter, Tab and Escape belong to the buttons and the back key).
bool isBindableKey(const std::string& s) {
    if (s.size() == 1) return (s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= '0' && s[0] <= '9');
    for (const char* k :
         {"Space", "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl", "Left Alt", "Right Alt"})
        if (s == k) return true;
    return false;
}

enum class Kind { Int, Bool, Text };

bool isWhole(const std::string& s) {
    if (s.empty()) return false;
    size_t i = (s[0] == '-') ? 1 : 0;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// The kind of a setting follows from its built-in value.
Kind kindOf(const std::string& defaultValue) {
    if (defaultValue == "true" || defaultValue == "false") return Kind::Bool;
    if (isWhole(defaultValue)) return Kind::Int;
    return Kind::Text;
}

// Whole-number settings and the values they may take.
const std::map<std::string, std::pair<long long, long long>>& ranges() {
    static const std::map<std::string, std::pair<long long, long long>> r = {
        {"window.width", {320, 7680}},       {"window.height", {240, 4320}},    {"render.scale", {50, 100}},
        {"display.fpsCap", {0, 240}},        {"audio.master", {0, 100}},        {"audio.effects", {0, 100}},
        {"controls.keySteering", {25, 200}}, {"controls.padDeadZone", {0, 50}}, {"ui.textScale", {80, 150}},
    };
    return r;
}

std::string joinChoices(const std::vector<std::string>& c) {
    std::string out;
    for (size_t i = 0; i < c.size(); ++i)
        out += (i ? ", " : "") + c[i];
    return out;
}

} // namespace

Settings::Settings() {
    m_values = {
        {"window.width", "1280"},
        {"window.height", "720"},
        {"window.fullscreen", "false"},
        {"vsync", "on"},
        {"pauseWhenUnfocused", "true"},
        // How the social stand-in answers sign-in and score reports.
        {"social.answer.signIn", "success"},
        {"social.answer.report", "success"},
        // The 3D view's share of the window in percent (the UI is always drawn at full size),
        // the shadows' look, and the frame-time display (F3 toggles it while playing).
        {"render.scale", "100"},
        {"render.shadows", "high"},
        {"render.frameTime", "false"},
        // Frames per second at most (0: as many as the display takes).
        {"display.fpsCap", "0"},
        // Volumes in percent: everything, and the sounds of the game beside the engine's hum.
        {"audio.master", "70"},
        {"audio.effects", "80"},
        // The chase camera's view, cycled with C (or the pad's Y) while driving.
        {"camera.view", "near"},
        // Key steering's speed in percent, the pad's stick dead zone in percent of its travel.
        {"controls.keySteering", "100"},
        {"controls.padDeadZone", "15"},
        // The keys of the controls (beside the arrow keys, which always drive).
        {"keys.throttle", "W"},
        {"keys.reverse", "S"},
        {"keys.left", "A"},
        {"keys.right", "D"},
        {"keys.brake", "Space"},
        {"keys.cruise", "E"},
        {"keys.camera", "C"},
        // Interface: the size of its texts in percent; markers that do not tell by red and green.
        {"ui.textScale", "100"},
        {"ui.colourBlind", "false"},
    };
    m_defaults = m_values;
}

std::string Settings::defaultFile() {
    std::string base = jsonutil::xdgDir("XDG_CONFIG_HOME", ".config");
    if (base.empty()) base = ".";
    return base + "/vellaria/settings.json";
}

std::string Settings::loadFile(const std::string& path) {
    std::string text, err;
    int readErrno = 0;
    jsonutil::ReadLimits limits;
    limits.maxBytes = jsonutil::kSmallFileLimit;
    if (!jsonutil::readFile(path, text, err, limits, &readErrno)) {
        if (readErrno == ENOENT) return ""; // no file: defaults
        return path + ": cannot be read (" + err + "); using the built-in settings";
    }
    return loadText(text, path);
}

std::string Settings::loadText(const std::string& text, const std::string& path) {
    Json doc;
    std::string err;
    if (!jsonutil::parse(text, doc, err)) return path + ": " + err + "; using the built-in settings";
    if (!doc.is_object())
        return path + ": /: expected an object, got " + jsonutil::typeName(doc) +
               "; using the built-in settings";

    std::vector<std::string> warnings;
    auto warn = [&](const std::string& place, const std::string& fault, const std::string& key) {
        auto it = m_values.find(key);
        std::string tail = it != m_values.end() ? "; using " + it->second : "; ignored";
        warnings.push_back(path + ": " + place + ": " + fault + tail);
    };

    // Nested objects name dotted keys: {"window": {"width": 800}} is "window.width".
    struct Item {
        std::string key, place;
        const Json* value;
    };
    std::vector<Item> todo;
    std::vector<Item> stack{{"", "", &doc}};
    while (!stack.empty()) {
        Item it = stack.back();
        stack.pop_back();
        std::vector<Item> kids;
        for (auto& [k, v] : it.value->items()) {
            if (k == "//") continue;
            Item kid{it.key.empty() ? k : it.key + "." + k, jsonutil::child(it.place, k), &v};
            if (v.is_object())
                kids.push_back(kid);
            else
                todo.push_back(kid);
        }
        for (auto r = kids.rbegin(); r != kids.rend(); ++r)
            stack.push_back(*r);
    }

    for (const Item& item : todo) {
        const Json& v = *item.value;
        auto known = m_values.find(item.key);
        if (item.key.rfind(kPagePrefix, 0) == 0 && item.key.size() > std::strlen(kPagePrefix)) {
            // A page a module names (its built-in address is added when the module starts).
            if (!v.is_string()) {
                warn(item.place, "expected an https:// address, got " + jsonutil::brief(v), item.key);
            } else if (!Platform::canOpen(v.get<std::string>())) {
                warn(item.place,
                     jsonutil::brief(v) + " is not an address that can be opened (https://, a host name, "
                                          "printable ASCII, no user name or password)",
                     item.key);
            } else {
                m_values[item.key] = v.get<std::string>();
            }
            continue;
        }
        if (known == m_values.end()) {
            std::string names;
            for (auto& [k, value] : m_values)
                if (k.rfind(kPagePrefix, 0) != 0) names += (names.empty() ? "" : ", ") + k;
            warn(item.place, "unknown setting (the settings are " + names + " and " + kPagePrefix + "NAME)",
                 item.key);
            continue;
        }
        switch (kindOf(known->second)) {
        case Kind::Bool:
            if (!v.is_boolean()) {
                warn(item.place, "expected true or false, got " + jsonutil::brief(v), item.key);
                continue;
            }
            known->second = v.get<bool>() ? "true" : "false";
            break;
        case Kind::Int: {
            if (!v.is_number_integer()) {
                warn(item.place, "expected a whole number, got " + jsonutil::brief(v), item.key);
                continue;
            }
            auto r = ranges().find(item.key);
            long long lo = r != ranges().end() ? r->second.first : INT_MIN;
            long long hi = r != ranges().end() ? r->second.second : INT_MAX;
            // An unsigned value past the signed range is out of range, never read as negative.
            bool inside;
            if (v.is_number_unsigned()) {
                unsigned long long u = v.get<unsigned long long>();
                inside =
                    hi >= 0 && u <= static_cast<unsigned long long>(hi) && static_cast<long long>(u) >= lo;
            } else {
                long long n = v.get<long long>();
                inside = n >= lo && n <= hi;
            }
            if (!inside) {
                warn(item.place,
                     jsonutil::brief(v) + " is out of range (" + std::to_string(lo) + " to " +
                         std::to_string(hi) + ")",
                     item.key);
                continue;
            }
            known->second = v.dump();
            break;
        }
        case Kind::Text: {
            if (!v.is_string()) {
                warn(item.place, "expected a text, got " + jsonutil::brief(v), item.key);
                continue;
            }
            std::string s = v.get<std::string>();
            if (item.key.rfind(kKeyPrefix, 0) == 0 && !isBindableKey(s)) {
                warn(item.place,
                     jsonutil::brief(v) +
                         " is not a key a control can take (a letter A to Z, a digit, Space, "
                         "Left Shift, Right Shift, Left Ctrl, Right Ctrl, Left Alt or Right Alt)",
                     item.key);
                continue;
            }
            auto c = choices().find(item.key);
            if (c != choices().end()) {
                bool ok = false;
                for (auto& option : c->second)
                    ok = ok || option == s;
                if (!ok) {
                    warn(item.place,
                         "expected one of " + joinChoices(c->second) + ", got " + jsonutil::brief(v),
                         item.key);
                    continue;
                }
            }
            known->second = s;
            break;
        }
        }
    }
    std::string out;
    for (size_t i = 0; i < warnings.size(); ++i)
        out += (i ? "\n" : "") + warnings[i];
    return out;
}

std::string Settings::getText(const std::string& key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? std::string() : it->second;
}

int Settings::getInt(const std::string& key) const {
    std::string s = getText(key);
    if (!isWhole(s)) return 0;
    long long v = std::strtoll(s.c_str(), nullptr, 10);
    if (v < INT_MIN || v > INT_MAX) return 0;
    return static_cast<int>(v);
}

bool Settings::getBool(const std::string& key) const {
    return getText(key) == "true";
}

void Settings::set(const std::string& key, const std::string& value) {
    m_values[key] = value;
}

void Settings::addDefault(const std::string& key, const std::string& value) {
    m_values.try_emplace(key, value);
    m_defaults.try_emplace(key, value);
}

std::string Settings::defaultOf(const std::string& key) const {
    auto it = m_defaults.find(key);
    return it == m_defaults.end() ? std::string() : it->second;
}

std::string Settings::check(const std::string& key, const std::string& value) const {
    Settings probe;
    for (auto& [k, v] : m_defaults)
        probe.m_values.try_emplace(k, v);
    Json doc = Json::object();
    auto known = m_defaults.find(key);
    if (known == m_defaults.end()) return "unknown setting " + key;
    switch (kindOf(known->second)) {
    case Kind::Bool:
        if (value != "true" && value != "false") return key + ": expected true or false";
        doc[key] = value == "true";
        break;
    case Kind::Int:
        if (!isWhole(value) || value.size() > 12) return key + ": expected a whole number";
        doc[key] = std::strtoll(value.c_str(), nullptr, 10);
        break;
    case Kind::Text:
        doc[key] = value;
        break;
    }
    std::string warning = probe.loadText(doc.dump(), "value");
    return warning;
}

bool Settings::change(const std::string& key, const std::string& value) {
    if (!check(key, value).empty()) return false;
    m_values[key] = value;
    return true;
}

bool Settings::save(std::string& err) const {
    if (m_file.empty()) return true; // a run without a settings file of its own writes none
    // Only what differs from the built-in values: a later version's defaults then reach players
    // who never changed them.
    Json doc = Json::object();
    doc["//"] = "Vellaria's settings; the game writes this file when they change in its settings screen.";
    for (auto& [k, v] : m_values) {
        auto d = m_defaults.find(k);
        if (d != m_defaults.end() && d->second == v) continue;
        switch (kindOf(d != m_defaults.end() ? d->second : v)) {
        case Kind::Bool:
            doc[k] = v == "true";
            break;
        case Kind::Int:
            doc[k] = std::strtoll(v.c_str(), nullptr, 10);
            break;
        case Kind::Text:
            doc[k] = v;
            break;
        }
    }
    std::string dir = jsonutil::folderOf(m_file);
    if (!dir.empty() && !jsonutil::makeDirs(dir, err)) return false;
    return jsonutil::writeFileAtomic(m_file, doc.dump(1) + "\n", err);
}

} // namespace engine
