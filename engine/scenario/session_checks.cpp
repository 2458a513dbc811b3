// The checks of a scenario file (`expect` and `wait-until`).
#include "engine/core/behaviour.hpp"
#include "engine/core/components.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/scenario/session.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace engine::scenario {

namespace {

void needArgs(const std::vector<Token>& a, size_t min, size_t max, const char* usage) {
    // a[0] is the name of the check and is not counted, so limits of 2 and 3 allow three or four
    // tokens. The list must hold at least that name, because size() - 1 is unsigned.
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
    // Nine significant digits tell any two floats apart, at the price of showing noise: 0.1f
    // prints as 0.100000001.
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

// Angles to a millionth of a degree at most, so single-precision noise does not show.
std::string deg(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return std::string(buf) + " degrees";
}

std::string quoted(const std::string& s) {
    return quoteToken(Token{s, true});
}

bool near(double a, double b) {
    // The tolerance grows with b above 1 and stays at 1e-6 below it: a wanted 100 allows 0.0001
    // either way, a wanted 0.5 allows 0.000001.
    return std::fabs(a - b) <= 1e-6 * std::fmax(1.0, std::fabs(b));
}

int level(float c) {
    // Out of range channels are clamped before scaling, and halves round away from zero: 0.5 gives
    // 127.5 and so 128, 1.2 gives 255.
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
    // A quaternion and its negative describe the same rotation, so either sign may match. The
    // tolerance applies to each component, not to an angle.
    return within(a, b) || within(a, Quat{-b.w, -b.x, -b.y, -b.z});
}

// Fetches a component or throws SelectError, which lets wait-until keep waiting for an object that
// gains it later. The message adds the path unless the selector already is that path.
template <class C> C& need(GameObject& o, const std::string& sel, const char* kind) {
    C* c = o.get<C>();
    if (!c) throw SelectError((sel == o.path() ? sel : sel + ": " + o.path()) + " has no " + kind);
    return *c;
}

// The material of a material field, or of a material list's entry [K].
Material* fieldMaterial(const FieldAt& f) {
    if (f.info->kind != FieldKind::Material && f.info->kind != FieldKind::MaterialList)
        throw SelectError(f.where + " is " + withArticle(fieldKindName(f.info->kind)) +
                          " field, not a material");
    Material* m = materialAt(f);
    if (!m) throw SelectError(f.where + " is not set");
    return m;
}

double degrees(double radians) {
    return radians * 180.0 / 3.14159265358979323846;
}

// The angle between two rotations, worked out in double precision from the rotation between them
// (so that a few hundredths of a degree can be told apart).
double degreesApart(const Quat& a, const Quat& b) {
    double aw = a.w, ax = a.x, ay = a.y, az = a.z, bw = b.w, bx = b.x, by = b.y, bz = b.z;
    // conj(a) * b
    double w = aw * bw + ax * bx + ay * by + az * bz;
    double x = aw * bx - ax * bw - ay * bz + az * by;
    double y = aw * by + ax * bz - ay * bw - az * bx;
    double z = aw * bz - ax * by + ay * bx - az * bw;
    // The vector part is the sine and w the cosine of half the angle, up to a common scale, hence
    // the factor 2. atan2 stays precise near zero, where acos of w would be flat. The absolute
    // value of w treats q and -q alike and keeps the result within 0 to 180: a quarter turn has
    // 0.7071 in both, giving 45 and then 90.
    return degrees(2 * std::atan2(std::sqrt(x * x + y * y + z * z), std::fabs(w)));
}

// The angle between two directions, in double precision.
double degreesBetween(const Vec3& u, const Vec3& v) {
    // Cross product length over dot product gives the angle without normalising either vector. For
    // (0,0,1) and (0,3,3) both are 3, so the result is 45 degrees. A zero vector yields 0, which
    // is why the angle check rules it out beforehand.
    double cx = double(u.y) * v.z - double(u.z) * v.y;
    double cy = double(u.z) * v.x - double(u.x) * v.z;
    double cz = double(u.x) * v.y - double(u.y) * v.x;
    double d = double(u.x) * v.x + double(u.y) * v.y + double(u.z) * v.z;
    return degrees(std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), d));
}

bool within(const Vec3& v, const Vec3& want, double tol) {
    // Each axis is tested on its own, so the tolerance is half the side of a box, not a radius:
    // with 1, a point off by (1,1,1) still passes.
    return std::fabs(v.x - want.x) <= tol && std::fabs(v.y - want.y) <= tol && std::fabs(v.z - want.z) <= tol;
}

} // namespace

// Null means that the text names something other than a material, so `colour` can fall back to an
// Image. A material field that is unset throws instead. The early return matters because field()
// throws for a selector without a step.
Material* Session::materialField(const std::string& text) {
    Selector s = parseSelector(text);
    if (s.steps.empty()) return nullptr;
    FieldAt f = field(text);
    if (f.info->kind != FieldKind::Material && f.info->kind != FieldKind::MaterialList) return nullptr;
    return fieldMaterial(f);
}

// Requires the same state of every entry in a list and stops at the first that differs: on, off,
// on against a wanted on reports [1]. An empty list passes for on and off alike, reported as `no
// entries`.
Session::CheckResult Session::checkEntries(const std::vector<Token>& a) {
    const bool active = a[0].text == "active";
    bool want = parseOnOff(a[2].text);
    std::vector<Target> entries = listEntries(field(a[1].text));
    CheckResult r;
    r.ok = true;
    r.got = entries.empty() ? "no entries" : "all " + onOff(want);
    for (size_t i = 0; i < entries.size(); ++i) {
        GameObject& o = *entries[i].object;
        bool v = active ? o.activeSelf() : o.activeInHierarchy();
        if (v == want) continue;
        r.ok = false;
        r.got = "[" + std::to_string(i) + "] " + o.path() + " " + onOff(v) + " (of " +
                std::to_string(entries.size()) + " entries)";
        break;
    }
    return r;
}

// Handles the four relative checks. same-rotation and angle return early; offset and same-position
// share the tail, where same-position is an offset of zero.
Session::CheckResult Session::checkPlacement(const std::vector<Token>& a) {
    const std::string& kind = a[0].text;
    CheckResult r;
    if (kind == "same-rotation") {
        needArgs(a, 2, 3, "same-rotation SEL OTHER [DEGREES]");
        double tol = a.size() > 3 ? parseNumber(a[3].text, "degrees") : 0.01;
        double apart = degreesApart(object(a[1].text).rotation(), object(a[2].text).rotation());
        r.ok = apart <= tol;
        r.got = deg(apart) + " apart";
        return r;
    }
    if (kind == "angle") {
        needArgs(a, 3, 4, "angle SEL OTHER DEGREES [TOLERANCE]");
        double want = parseNumber(a[3].text, "degrees");
        double tol = a.size() > 4 ? parseNumber(a[4].text, "tolerance") : 0.01;
        GameObject& o = object(a[1].text);
        Vec3 towards = pointOf(a[2].text) - o.position();
        // degreesBetween() would return 0 for a zero direction and make a wanted angle of 0 pass,
        // so coinciding points are left with ok false.
        if (towards.x == 0 && towards.y == 0 && towards.z == 0) {
            r.got = a[2].text + " stands where " + a[1].text + " stands (no direction)";
            return r;
        }
        double angle = degreesBetween(o.rotation().forward(), towards);
        r.ok = std::fabs(angle - want) <= tol;
        r.got = deg(angle);
        return r;
    }
    Vec3 want{0, 0, 0};
    // Index of the optional tolerance: DX DY DZ take 3 to 5 for offset and push it to 6.
    size_t tolAt = 3;
    if (kind == "offset") {
        needArgs(a, 5, 6, "offset SEL OTHER DX DY DZ [TOLERANCE]");
        want = Vec3{static_cast<float>(parseNumber(a[3].text, "dx")),
                    static_cast<float>(parseNumber(a[4].text, "dy")),
                    static_cast<float>(parseNumber(a[5].text, "dz"))};
        tolAt = 6;
    } else {
        needArgs(a, 2, 3, "same-position SEL OTHER [TOLERANCE]");
    }
    double tol = a.size() > tolAt ? parseNumber(a[tolAt].text, "tolerance") : 1e-4;
    Vec3 p = object(a[1].text).position();
    Vec3 q = pointOf(a[2].text);
    // The difference is SEL minus OTHER along the world axes: SEL at (5,0,0) and OTHER at (2,0,0)
    // give an offset of 3 0 0, whatever way OTHER faces.
    r.ok = within(p - q, want, tol);
    r.got = kind == "offset" ? "offset " + vec(p - q) : "position " + vec(p) + " against " + vec(q);
    return r;
}

Session::CheckResult Session::checkCount(const Window& lines, const std::vector<Token>& a, size_t from) {
    // a[from] is the pattern; then optionally `count N`.
    const std::string& pattern = a[from].text;
    // -1 stands for no count given, which asks for at least one match. `count 0` asks for none,
    // and a quoted "count" is not taken as the keyword.
    std::int64_t want = -1;
    if (a.size() == from + 3 && a[from + 1].text == "count" && !a[from + 1].quoted) {
        want = parseInt(a[from + 2].text, "count");
        if (want < 0) throw ScriptError("count must not be negative");
    } else if (a.size() != from + 1) {
        throw ScriptError("usage: expect " + a[0].text + " \"TEXT\" [count N]");
    }
    long long n = 0;
    for (const auto& [l, times] : lines)
        if (textMatches(pattern, l)) n += times;
    CheckResult r;
    r.ok = want < 0 ? n > 0 : n == want;
    r.got = std::to_string(n) + (n == 1 ? " time" : " times");
    if (n == 0 && !lines.empty()) r.got += " (last: " + quoted(lines.back().first) + ")";
    return r;
}

// Runs one check and reports whether it held and what was found. A condition that is false comes
// back in ok; one that cannot be judged, such as an unknown object or bad usage, throws. That
// split lets `not` invert the first without hiding the second.
Session::CheckResult Session::evaluate(const std::vector<Token>& a) {
    const std::string& kind = a[0].text;
    CheckResult r;
    // Starts the application if none is running, so checks such as `pref` work before boot.
    Runtime& rt = runtime();
    auto sel = [&](size_t i) -> GameObject& { return object(a[i].text); };

    if (kind == "not") {
        if (a.size() < 2) throw ScriptError("usage: expect not CHECK");
        // Only ok is inverted. An exception from the inner check passes through, so `not active`
        // on a missing object is still an error.
        r = evaluate(std::vector<Token>(a.begin() + 1, a.end()));
        r.ok = !r.ok;
    } else if (kind == "active" || kind == "visible") {
        needArgs(a, 2, 2, "active|visible SEL on|off");
        Selector s = parseSelector(a[1].text);
        if (!s.steps.empty() && s.steps.back().all) return checkEntries(a);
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
        // The target has no behaviour unless the selector named one. The object then needs exactly
        // one, since with two the choice would be arbitrary.
        if (!b) {
            auto all = t.object->getAll<Behaviour>();
            if (all.size() != 1)
                throw SelectError(a[1].text + ": " + t.object->path() + " has " + std::to_string(all.size()) +
                                  " behaviours; name one with #Class");
            b = all.front();
        }
        r.ok = b->enabled() == want;
        r.got = onOff(b->enabled());
    } else if (kind == "collider" || kind == "renderer" || kind == "controller" || kind == "animator") {
        needArgs(a, 2, 2, "collider|renderer|controller|animator SEL on|off");
        bool want = parseOnOff(a[2].text);
        GameObject& o = sel(1);
        bool v = kind == "collider"   ? collider(o, true).enabled()
                 : kind == "renderer" ? need<MeshRenderer>(o, a[1].text, "MeshRenderer").enabled()
                 : kind == "animator" ? need<Animator>(o, a[1].text, "Animator").enabled()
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
            if (it->second.isPoint)
                throw SelectError(a[1].text + ": $" + s.name + " is a point, not an object");
            // gone has to be tested first: lose() sets the object to null, and the right side
            // dereferences it. destroyed() covers an object the game destroyed in a scene that is
            // still loaded.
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
            // For a plain path a failed lookup counts as gone when the path was seen before,
            // either at scene activation or through an earlier select(). A path never seen is an
            // error, so a misspelt name cannot pass.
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
        // Quoting chooses the type: "5" compares with a stored text, 5 with a stored integer. The
        // word absent has its meaning only without quotes.
        if (a[2].quoted)
            r.ok = ti != p.texts().end() && ti->second == a[2].text;
        else if (a[2].text == "absent")
            r.ok = !p.hasKey(key);
        else
            r.ok = ii != p.ints().end() && ii->second == parseInt(a[2].text, "pref");
    } else if (kind == "text") {
        needArgs(a, 2, 2, "text SEL \"TEXT\"");
        GameObject& o = sel(1);
        // A button without a label of its own shows its caption.
        const Button* b = o.get<TextLabel>() ? nullptr : o.get<Button>();
        const std::string& shown = b ? b->label : need<TextLabel>(o, a[1].text, "TextLabel").text;
        r.ok = textMatches(a[2].text, shown);
        r.got = quoted(shown);
    } else if (kind == "value") {
        needArgs(a, 2, 3, "value SEL NUMBER [TOLERANCE]");
        const Slider& s = need<Slider>(sel(1), a[1].text, "Slider");
        // The wanted number is narrowed to float because the default tolerance is 0: as a double,
        // 0.1 would differ from a float 0.1.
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
        // An unknown word throws; as a plain mismatch it would make `not steering` pass on a
        // typing error.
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
        needArgs(a, 2, 2, "follows CAMERA|MAP VEHICLE");
        GameObject& o = sel(1);
        // A mini-map's followed object is its target.
        const GameObject* follow = nullptr;
        if (const MiniMap* map = o.get<MiniMap>())
            follow = map->target;
        else
            follow = need<VehicleCamera>(o, a[1].text, "VehicleCamera").follow;
        GameObject& v = sel(2);
        r.ok = follow == &v;
        r.got = follow ? follow->path() : "nothing";
    } else if (kind == "at") {
        needArgs(a, 2, 2, "at SEL OTHER");
        GameObject& o = sel(1);
        GameObject& other = sel(2);
        Vec3 d = o.position() - other.position();
        // Rotations are compared as quaternions, since different Euler triples can mean the same
        // orientation; the Euler angles are worked out for the message only. The tolerance is
        // fixed at 1e-4 per component.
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
        r.ok = within(p, want, tol);
        r.got = vec(p);
    } else if (kind == "material") {
        needArgs(a, 2, 2, "material SEL NAME|SEL2.Field");
        const MeshRenderer& m = need<MeshRenderer>(sel(1), a[1].text, "MeshRenderer");
        r.got = m.material ? m.material->name : "no material";
        // An unquoted word with a selector's first character names a field; quotes force a
        // material name. The empty test is needed because strchr also finds the terminating null,
        // so an empty word would pass as a selector.
        if (!a[2].quoted && !a[2].text.empty() && std::strchr("/#@$>", a[2].text[0])) {
            // The material a designer-set field refers to.
            Material* want = fieldMaterial(field(a[2].text));
            r.ok = m.material == want;
            r.got += " (" + a[2].text + " is " + want->name + ")";
        } else {
            r.ok = m.material && m.material->name == a[2].text;
        }
    } else if (kind == "colour") {
        needArgs(a, 5, 5, "colour SEL|material:NAME R G B A");
        int want[4];
        // Clamped to -1..256 before the cast, so a huge number cannot wrap into range. Both ends
        // lie outside the levels 0 to 255 and so match nothing.
        for (int i = 0; i < 4; ++i)
            want[i] = static_cast<int>(
                std::clamp(parseInt(a[2 + i].text, "colour level"), std::int64_t{-1}, std::int64_t{256}));
        Colour c;
        if (a[1].text.rfind("material:", 0) == 0) {
            std::string name = a[1].text.substr(9);
            Material* m = rt.activeScene() ? rt.activeScene()->findMaterial(name) : nullptr;
            if (!m) throw SelectError(a[1].text + ": the active scene has no material " + name);
            c = m->colour;
        } else if (Material* m = materialField(a[1].text)) {
            c = m->colour;
        } else {
            c = need<Image>(sel(1), a[1].text, "Image").colour;
        }
        r.ok =
            level(c.r) == want[0] && level(c.g) == want[1] && level(c.b) == want[2] && level(c.a) == want[3];
        r.got = levels(c);
    } else if (kind == "fired" || kind == "reset") {
        const std::string usage = "usage: expect " + kind + " SEL \"TRIGGER\" [count N]";
        if (a.size() != 3 && a.size() != 5) throw ScriptError(usage);
        GameObject& o = sel(1);
        // The result is not used; the call throws when there is no Animator, which would otherwise
        // count 0 and satisfy `count 0`.
        need<Animator>(o, a[1].text, "Animator");
        std::int64_t want = -1;
        if (a.size() == 5) {
            if (a[3].text != "count") throw ScriptError(usage);
            want = parseInt(a[4].text, "count");
        }
        int n = kind == "fired" ? firedSinceMark(o, a[2].text) : resetSinceMark(o, a[2].text);
        r.ok = want < 0 ? n > 0 : n == want;
        r.got = std::to_string(n) + (n == 1 ? " time" : " times");
    } else if (kind == "count") {
        needArgs(a, 2, 2, "count SEL.Field N");
        std::int64_t want = parseInt(a[2].text, "count");
        FieldAt f = field(a[1].text);
        if (f.index >= 0 || f.all) throw ScriptError("count: name the whole list, without [K]");
        int n = listSize(f);
        r.ok = n == want;
        r.got = std::to_string(n) + (n == 1 ? " entry" : " entries");
    } else if (kind == "same-position" || kind == "same-rotation" || kind == "angle" || kind == "offset") {
        r = checkPlacement(a);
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

// Repeats a check, one frame apart, until it holds or the time is used up. Only a SelectError is
// taken as not yet; a usage error or a failing frame ends the wait at once.
void Session::waitUntil(const std::vector<Token>& a) {
    std::vector<Token> check(a.begin() + 1, a.end());
    double timeout = 600;
    // Read from the end, so the check may have any length. Three tokens are needed so that one is
    // left after cutting: `gone #Foo timeout 5` leaves `gone #Foo`.
    if (check.size() >= 3 && !check[check.size() - 2].quoted && check[check.size() - 2].text == "timeout") {
        timeout = parseNumber(check.back().text, "timeout");
        check.resize(check.size() - 2);
    }
    if (check.empty()) throw ScriptError("usage: wait-until CHECK... [timeout SECONDS]");
    const long limit = waitFrames(timeout, m_frameTime);
    std::string last;
    // The check runs before the first step, so a condition that already holds costs no frame. With
    // a limit of 3 it is tried four times, with three frames between.
    for (long frame = 0;; ++frame) {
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
    // A CommandError makes run() skip the rest of the file, so later lines do not run on a state
    // that never came.
    throw CommandError("wait-until: " + joinTokens(check) + " did not hold within " + num(timeout) + " s (" +
                       std::to_string(limit) + " frames); last got " + last);
}

} // namespace engine::scenario
