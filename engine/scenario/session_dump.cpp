// `dump SEL`: the state of one object, for people writing scenarios.
#include "engine/core/behaviour.hpp"
#include "engine/core/components.hpp"
#include "engine/core/fields.hpp"
#include "engine/scenario/session.hpp"

#include <cstdio>
#include <type_traits>

namespace engine::scenario {

namespace {

// Six significant digits without trailing zeros: 0.5 prints as 0.5, and 1234567 as 1.23457e+06.
std::string num(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

std::string vec(const Vec3& v) {
    return "(" + num(v.x) + ", " + num(v.y) + ", " + num(v.z) + ")";
}

std::string colour(const Colour& c) {
    auto l = [](float f) { return std::to_string(static_cast<int>(f * 255.f + 0.5f)); };
    return l(c.r) + " " + l(c.g) + " " + l(c.b) + " " + l(c.a);
}

std::string pathOf(const GameObject* o) {
    return o ? o->path() : "null";
}

// What a reference or list entry points to: an object's path, a component's or behaviour's
// object path, a material's name.
template <class T> std::string target(const T* p, bool inList) {
    // The choice is made at compile time because the types differ in their members: a Material has
    // a name but is not asked for an owner. Within a list the word "material" is left out.
    if constexpr (std::is_same_v<T, GameObject>)
        return pathOf(p);
    else if constexpr (std::is_same_v<T, Material>)
        return p ? (inList ? "" : "material ") + p->name : "null";
    else
        return p ? p->owner().path() : "null";
}

// Plain values are printed straight from the switch. Other kinds are tried as a reference first
// and then as a list; a kind that is neither gives an empty text.
std::string fieldValue(Behaviour& b, const FieldInfo& f) {
    void* p = f.access(b);
    switch (f.kind) {
    case FieldKind::Int:
        return std::to_string(*static_cast<int*>(p));
    case FieldKind::Float:
        return num(*static_cast<float*>(p));
    case FieldKind::Bool:
        return *static_cast<bool*>(p) ? "true" : "false";
    case FieldKind::Text:
        // Marked as quoted, so the text is written as a quoted token and not as a plain word.
        return quoteToken(Token{*static_cast<std::string*>(p), true});
    default:
        break;
    }
    std::string s;
    if (visitReference(f.kind, p, [&](auto& ref) { s = target(ref.raw(), false); })) return s;
    visitList(f.kind, p, [&](auto& list) {
        s = "[";
        // A length above 1 means that something follows the opening bracket, so a comma is due:
        // two entries A and B give [A, B], and an empty list gives [].
        for (auto* item : list.items())
            s += (s.size() > 1 ? ", " : "") + target(item, true);
        s += "]";
    });
    return s;
}

// Every component gets its kind and enabled state; the chain of casts then adds details by type. A
// component that matches none of them keeps the short form.
std::string describe(Component& c) {
    std::string s = c.kindName();
    s += c.enabled() ? " enabled" : " disabled";
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        s += b->created() ? " created" : " not-created";
        s += b->started() ? " started" : " not-started";
        // Fields go on lines of their own, indented by six spaces to sit under the component's
        // four.
        for (const FieldInfo& f : b->classInfo().fields)
            s += std::string("\n      ") + f.name + " = " + fieldValue(*b, f);
    } else if (auto* bc = dynamic_cast<BoxCollider*>(&c)) {
        s += (bc->trigger ? " trigger" : " solid") + std::string(" size ") + vec(bc->size) + " center " +
             vec(bc->center);
    } else if (auto* rb = dynamic_cast<RigidBody*>(&c)) {
        s += (rb->kinematic() ? " kinematic" : " dynamic") + std::string(" velocity ") + vec(rb->velocity);
    } else if (auto* vc = dynamic_cast<VehicleController*>(&c)) {
        s += " " + vc->model + " throttle " + num(vc->throttle) + " steer " + num(vc->steer) + " speed " +
             num(vc->speedKmh) + " km/h";
    } else if (auto* cam = dynamic_cast<VehicleCamera*>(&c)) {
        s += " follows " + pathOf(cam->follow);
    } else if (auto* mr = dynamic_cast<MeshRenderer*>(&c)) {
        s += " " + mr->mesh + " material " + (mr->material ? mr->material->name : "none");
    } else if (auto* an = dynamic_cast<Animator*>(&c)) {
        s += " playing " +
             (an->playing.empty() ? std::string("nothing") : quoteToken(Token{an->playing, true})) + " at " +
             num(an->clipTime);
    } else if (auto* pe = dynamic_cast<ParticleEmitter*>(&c)) {
        s += pe->playing() ? " playing" : " stopped";
    } else if (auto* im = dynamic_cast<Image*>(&c)) {
        s += " colour " + colour(im->colour);
    } else if (auto* tl = dynamic_cast<TextLabel*>(&c)) {
        s += " " + quoteToken(Token{tl->text, true});
    } else if (auto* sl = dynamic_cast<Slider*>(&c)) {
        s += " value " + num(sl->value()) + " in " + num(sl->min) + ".." + num(sl->max);
    } else if (auto* bt = dynamic_cast<Button*>(&c)) {
        // One line for each binding, with the argument shown only if it has one: class Menu,
        // method Open and argument 3 print as Menu.Open(3).
        for (const ButtonBinding& b : bt->bindings)
            s += "\n      -> " + pathOf(b.target) + " " + b.cls + "." + b.method +
                 (b.hasArg ? "(" + std::to_string(b.arg) + ")" : "");
    }
    return s;
}

} // namespace

// The whole text is gathered first and printed in a single call, so an exception on the way leaves
// no half-written dump.
void Session::dump(const std::string& selText) {
    GameObject& o = object(selText);
    std::string s = "dump " + selText + ": " + o.path() + "\n";
    // "active" is the object's own switch, while "visible" also depends on its parents: an object
    // that is on under a parent that is off shows active on, visible off.
    s += "  tag " + o.tag() + ", active " + (o.activeSelf() ? "on" : "off") + ", visible " +
         (o.activeInHierarchy() ? "on" : "off") + (o.destroyed() ? ", destroyed" : "") +
         (o.survivesLoads() ? ", survives loads" : "") + "\n";
    s += "  position " + vec(o.position()) + " rotation " + vec(o.rotation().toEuler()) + " scale " +
         vec(o.lossyScale());
    for (auto& c : o.components())
        s += "\n    " + describe(*c);
    if (!o.children().empty()) {
        s += "\n  children:";
        // Lists direct children only. "(off)" reflects the child's own switch, so a child that is
        // on under a hidden parent carries no mark.
        for (GameObject* c : o.children())
            s += " " + c->name() + (c->activeSelf() ? "" : "(off)");
    }
    m_print(s);
}

} // namespace engine::scenario
