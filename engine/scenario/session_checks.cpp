// The checks of a scenario file (`expect` and `wait-until`).
#include "engine/core/behaviour.hpp"
#include "engine/core/components.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/scenario/session.hpp"

#include <cmath>
#include <cstdio>

namespace engine::scenario {

namespace {

void needArgs(const std::vector<Token>& a, size_t min, size_t max, const char* usage) {
    if (a.size() - 1 < min || a.size() - 1 > max) throw ScriptError(std::string("usage: expect ") + usage);
}

std::string onOff(bool v) {
    return v ? "on" : "off";
}
std::string yesNo(bool v) {
    return v ? "yes" : "no";
}

std::string num(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

std::string quoted(const std::string& s) {
    return quoteToken(Token{s, true});
}

bool near(double a, double b) {
    return std::fabs(a - b) <= 1e-6 * std::fmax(1.0, std::fabs(b));
}

int level(float c) {
    return static_cast<int>(std::lround(std::fmax(0.f, std::fmin(1.f, c)) * 255.f));
}

std::string levels(const Colour& c) {
    return std::to_string(level(c.r)) + " " + std::to_string(level(c.g)) + " " + std::to_string(level(c.b)) +
           " " + std::to_string(level(c.a));
}

std::string vec(const Vec3& v) {
    return num(v.x) + " " + num(v.y) + " " + num(v.z);
}

bool sameRotation(const Quat& a, const Quat& b, float tol) {
    auto within = [tol](const Quat& p, const Quat& q) {
        return std::fabs(p.w - q.w) <= tol && std::fabs(p.x - q.x) <= tol && std::fabs(p.y - q.y) <= tol &&
               std::fabs(p.z - q.z) <= tol;
    };
    return within(a, b) || within(a, Quat{-b.w, -b.x, -b.y, -b.z});
}

template <class C> C& need(GameObject& o, const std::string& sel, const char* kind) {
    C* c = o.get<C>();
    if (!c) throw SelectError((sel == o.path() ? sel : sel + ": " + o.path()) + " has no " + kind);
    return *c;
}

} // namespace

Session::CheckResult Session::checkCount(const std::vector<std::string>& lines, const std::vector<Token>& a,
                                         size_t from) {
    // a[from] is the pattern; then optionally `count N`.
    const std::string& pattern = a[from].text;
    std::int64_t want = -1;
    if (a.size() == from + 3 && a[from + 1].text == "count" && !a[from + 1].quoted) {
        want = parseInt(a[from + 2].text, "count");
        if (want < 0) throw ScriptError("count must not be negative");
    } else if (a.size() != from + 1) {
        throw ScriptError("usage: expect " + a[0].text + " \"TEXT\" [count N]");
    }
    std::int64_t n = 0;
    for (const std::string& l : lines)
        if (textMatches(pattern, l)) ++n;
    CheckResult r;
    r.ok = want < 0 ? n > 0 : n == want;
    r.got = std::to_string(n) + (n == 1 ? " time" : " times");
    if (n == 0 && !lines.empty()) r.got += " (last: " + quoted(lines.back()) + ")";
    return r;
}

Session::CheckResult Session::evaluate(const std::vector<Token>& a) {
    const std::string& kind = a[0].text;
    CheckResult r;
    Runtime& rt = runtime();
    auto sel = [&](size_t i) -> GameObject& { return object(a[i].text); };

    if (kind == "active" || kind == "visible") {
        needArgs(a, 2, 2, "active|visible SEL on|off");
        bool want = parseOnOff(a[2].text);
        GameObject& o = sel(1);
        bool v = kind == "active" ? o.activeSelf() : o.activeInHierarchy();
        r.ok = v == want;
        r.got = onOff(v);
    } else if (kind == "enabled") {
        needArgs(a, 2, 2, "enabled SEL on|off");
        bool want = parseOnOff(a[2].text);
        Target t = select(a[1].text);
        Behaviour* b = t.behaviour;
        if (!b) {
            auto all = t.object->getAll<Behaviour>();
            if (all.size() != 1)
                throw SelectError(a[1].text + ": " + t.object->path() + " has " + std::to_string(all.size()) +
                                  " behaviours; name one with #Class");
            b = all.front();
        }
        r.ok = b->enabled() == want;
        r.got = onOff(b->enabled());
    } else if (kind == "collider" || kind == "renderer" || kind == "controller") {
        needArgs(a, 2, 2, "collider|renderer|controller SEL on|off");
        bool want = parseOnOff(a[2].text);
        GameObject& o = sel(1);
        bool v = kind == "collider"   ? collider(o, true).enabled()
                 : kind == "renderer" ? need<MeshRenderer>(o, a[1].text, "MeshRenderer").enabled()
                                      : need<VehicleController>(o, a[1].text, "VehicleController").enabled();
        r.ok = v == want;
        r.got = onOff(v);
    } else if (kind == "gone") {
        needArgs(a, 1, 1, "gone SEL");
        Selector s = parseSelector(a[1].text);
        if (s.base == Selector::Base::Let && s.steps.empty()) {
            auto it = m_lets.find(s.name);
            if (it == m_lets.end())
                throw SelectError(a[1].text + ": no object was bound to $" + s.name + " by let");
            r.ok = it->second.gone || it->second.object->destroyed();
            r.got = r.ok ? "gone" : "present at " + it->second.object->path();
            return r;
        }
        try {
            GameObject& o = object(a[1].text);
            r.ok = o.destroyed();
            r.got = r.ok ? "gone" : "present at " + o.path();
        } catch (const SelectError&) {
            // A path that leads nowhere now: gone if an object was there before.
            if (s.base != Selector::Base::Path || !s.steps.empty()) throw;
            if (!m_knownPaths.count(s.name))
                throw SelectError(a[1].text + ": no object was ever at " + s.name + " in this run");
            r.ok = true;
        }
    } else if (kind == "pref") {
        needArgs(a, 2, 2, "pref KEY VALUE | pref KEY absent");
        const Prefs& p = rt.prefs();
        const std::string& key = a[1].text;
        auto ii = p.ints().find(key);
        auto ti = p.texts().find(key);
        r.got = ii != p.ints().end()    ? std::to_string(ii->second)
                : ti != p.texts().end() ? quoted(ti->second)
                                        : "absent";
        if (a[2].quoted)
            r.ok = ti != p.texts().end() && ti->second == a[2].text;
        else if (a[2].text == "absent")
            r.ok = !p.hasKey(key);
        else
            r.ok = ii != p.ints().end() && ii->second == parseInt(a[2].text, "pref");
    } else if (kind == "text") {
        needArgs(a, 2, 2, "text SEL \"TEXT\"");
        const TextLabel& t = need<TextLabel>(sel(1), a[1].text, "TextLabel");
        r.ok = textMatches(a[2].text, t.text);
        r.got = quoted(t.text);
    } else if (kind == "value") {
        needArgs(a, 2, 3, "value SEL NUMBER [TOLERANCE]");
        const Slider& s = need<Slider>(sel(1), a[1].text, "Slider");
        float want = static_cast<float>(parseNumber(a[2].text, "value"));
        float tol = a.size() > 3 ? static_cast<float>(parseNumber(a[3].text, "tolerance")) : 0.f;
        r.ok = std::fabs(s.value() - want) <= tol;
        r.got = num(s.value());
    } else if (kind == "scene") {
        needArgs(a, 1, 1, "scene NAME");
        Scene* s = rt.activeScene();
        r.got = s ? s->name() : "no scene";
        r.ok = s && s->name() == a[1].text;
    } else if (kind == "timescale" || kind == "volume") {
        needArgs(a, 1, 1, "timescale|volume NUMBER");
        double want = parseNumber(a[1].text, kind.c_str());
        double v = kind == "timescale" ? rt.time().timeScale : Audio::volume();
        r.ok = near(v, want);
        r.got = num(v);
    } else if (kind == "steering") {
        needArgs(a, 1, 1, "steering buttons|wheel|tilt");
        const std::string& w = a[1].text;
        if (w != "buttons" && w != "wheel" && w != "tilt")
            throw ScriptError("steering: expected buttons, wheel or tilt");
        auto scheme = rt.vehicleSettings().scheme();
        r.got = scheme == VehicleSettings::Scheme::Tilt    ? "tilt"
                : scheme == VehicleSettings::Scheme::Wheel ? "wheel"
                                                           : "buttons";
        r.ok = r.got == w;
    } else if (kind == "kinematic" || kind == "playing") {
        needArgs(a, 2, 2, "kinematic|playing SEL yes|no");
        bool want = parseYesNo(a[2].text);
        GameObject& o = sel(1);
        bool v = kind == "kinematic" ? need<RigidBody>(o, a[1].text, "RigidBody").kinematic()
                                     : need<ParticleEmitter>(o, a[1].text, "ParticleEmitter").playing();
        r.ok = v == want;
        r.got = yesNo(v);
    } else if (kind == "follows") {
        needArgs(a, 2, 2, "follows CAMERA VEHICLE");
        const VehicleCamera& cam = need<VehicleCamera>(sel(1), a[1].text, "VehicleCamera");
        GameObject& v = sel(2);
        r.ok = cam.follow == &v;
        r.got = cam.follow ? cam.follow->path() : "nothing";
    } else if (kind == "at") {
        needArgs(a, 2, 2, "at SEL OTHER");
        GameObject& o = sel(1);
        GameObject& other = sel(2);
        Vec3 d = o.position() - other.position();
        r.ok = std::fabs(d.x) <= 1e-4f && std::fabs(d.y) <= 1e-4f && std::fabs(d.z) <= 1e-4f &&
               sameRotation(o.rotation(), other.rotation(), 1e-4f);
        Vec3 e = o.rotation().toEuler(), f = other.rotation().toEuler();
        r.got = "position " + vec(o.position()) + " rotation " + vec(e) + " against position " +
                vec(other.position()) + " rotation " + vec(f);
    } else if (kind == "position") {
        needArgs(a, 4, 5, "position SEL X Y Z [TOLERANCE]");
        Vec3 want{static_cast<float>(parseNumber(a[2].text, "x")),
                  static_cast<float>(parseNumber(a[3].text, "y")),
                  static_cast<float>(parseNumber(a[4].text, "z"))};
        double tol = a.size() > 5 ? parseNumber(a[5].text, "tolerance") : 1e-4;
        Vec3 p = sel(1).position();
        r.ok = std::fabs(p.x - want.x) <= tol && std::fabs(p.y - want.y) <= tol &&
               std::fabs(p.z - want.z) <= tol;
        r.got = vec(p);
    } else if (kind == "material") {
        needArgs(a, 2, 2, "material SEL NAME");
        const MeshRenderer& m = need<MeshRenderer>(sel(1), a[1].text, "MeshRenderer");
        r.got = m.material ? m.material->name : "no material";
        r.ok = m.material && m.material->name == a[2].text;
    } else if (kind == "colour") {
        needArgs(a, 5, 5, "colour SEL|material:NAME R G B A");
        int want[4];
        for (int i = 0; i < 4; ++i)
            want[i] = static_cast<int>(parseInt(a[2 + i].text, "colour level"));
        Colour c;
        if (a[1].text.rfind("material:", 0) == 0) {
            std::string name = a[1].text.substr(9);
            Material* m = rt.activeScene() ? rt.activeScene()->findMaterial(name) : nullptr;
            if (!m) throw SelectError(a[1].text + ": the active scene has no material " + name);
            c = m->colour;
        } else {
            c = need<Image>(sel(1), a[1].text, "Image").colour;
        }
        r.ok =
            level(c.r) == want[0] && level(c.g) == want[1] && level(c.b) == want[2] && level(c.a) == want[3];
        r.got = levels(c);
    } else if (kind == "fired") {
        if (a.size() != 3 && a.size() != 5)
            throw ScriptError("usage: expect fired SEL \"TRIGGER\" [count N]");
        GameObject& o = sel(1);
        need<Animator>(o, a[1].text, "Animator");
        std::int64_t want = -1;
        if (a.size() == 5) {
            if (a[3].text != "count") throw ScriptError("usage: expect fired SEL \"TRIGGER\" [count N]");
            want = parseInt(a[4].text, "count");
        }
        int n = firedSinceMark(o, a[2].text);
        r.ok = want < 0 ? n > 0 : n == want;
        r.got = std::to_string(n) + (n == 1 ? " time" : " times");
    } else if (kind == "log") {
        if (a.size() < 2) throw ScriptError("usage: expect log \"TEXT\" [count N]");
        r = checkCount(logWindow(), a, 1);
    } else if (kind == "journal") {
        if (a.size() < 2) throw ScriptError("usage: expect journal \"LINE\" [count N]");
        r = checkCount(journalWindow(), a, 1);
    } else {
        throw ScriptError("unknown check '" + kind + "'");
    }
    return r;
}

void Session::waitUntil(const std::vector<Token>& a) {
    std::vector<Token> check(a.begin() + 1, a.end());
    double timeout = 600;
    if (check.size() >= 3 && !check[check.size() - 2].quoted && check[check.size() - 2].text == "timeout") {
        timeout = parseNumber(check.back().text, "timeout");
        check.resize(check.size() - 2);
    }
    if (check.empty()) throw ScriptError("usage: wait-until CHECK... [timeout SECONDS]");
    const std::int64_t limit = waitFrames(timeout, m_frameTime);
    std::string last;
    for (std::int64_t frame = 0;; ++frame) {
        try {
            CheckResult r = evaluate(check);
            if (r.ok) return;
            last = r.got;
        } catch (const SelectError& e) {
            last = e.what(); // what it names may appear later
        }
        if (frame >= limit) break;
        step();
    }
    throw CommandError("wait-until: " + joinTokens(check) + " did not hold within " + num(timeout) + " s (" +
                       std::to_string(limit) + " frames); last got " + last);
}

} // namespace engine::scenario
