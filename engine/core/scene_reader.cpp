/*
 * Turns JSON values of a scene into typed C++ values and into behaviours attached to game objects.
 * The small readers check form and range first, and report a fault by throwing SceneError with the
 * place of the value. readBehaviour merges layered field objects and hands each remaining value to
 * setField, which writes plain values and materials at once. References to objects, components and
 * behaviours go to LoadContext::defer instead, with a callback that fills the field once it is
 * given the object.
 */
#include "engine/core/scene_reader.hpp"

#include "engine/core/behaviour.hpp"
#include "engine/core/components.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_loader.hpp"

#include <cfloat>
#include <climits>
#include <cmath>
#include <memory>

namespace engine::sceneload {

// Always throws, so callers use a value after their check without an else branch, and a function
// returning a value may end with this call. An empty pointer, the root of the file, is shown as
// "/".
void fail(const Place& at, const std::string& fault) {
    throw SceneError((at.file ? *at.file : std::string("?")) + ": " + (at.ptr.empty() ? "/" : at.ptr) + ": " +
                     fault + (at.context ? *at.context : std::string()));
}

// Later layers win: a key is passed on from the last layer that has it, and its value replaces the
// earlier one whole, with no merging inside it. With layers {"a": 1, "b": 2} and {"a": 5}, fn gets
// b = 2 and then a = 5. Calls follow the layer that supplied the value, so fn must not count on
// the order of the keys. The place comes from that same layer, so a fault points to where the
// value was written.
void forEachKey(const Layered& layers,
                const std::function<void(const std::string&, const Json&, const Place&)>& fn) {
    for (size_t i = 0; i < layers.size(); ++i) {
        for (auto& [key, value] : layers[i].first->items()) {
            // A "//" key holds a note for human readers; without this skip it would be refused as
            // an unknown field.
            if (key == "//") continue;
            bool shadowed = false;
            for (size_t j = i + 1; j < layers.size() && !shadowed; ++j)
                shadowed = layers[j].first->contains(key);
            if (!shadowed) fn(key, value, layers[i].second.at(key));
        }
    }
}

// ---- values ---------------------------------------------------------------------------------

std::string got(const Json& v) {
    return std::string(jsonutil::typeName(v)) + " " + jsonutil::brief(v);
}

float number(const Json& v, const Place& at) {
    if (!v.is_number()) fail(at, "expected a number, got " + got(v));
    const double d = v.get<double>();
    // Written as a negated <= so that a NaN, which fails every comparison, is refused too. A
    // double such as 1e39 is finite but too large for a float, and converting it would be
    // undefined.
    if (!(std::fabs(d) <= FLT_MAX)) fail(at, "the number " + jsonutil::brief(v) + " is out of range");
    return static_cast<float>(d);
}

// Accepts any spelling of a number whose value is whole and fits an int.
int whole(const Json& v, const Place& at) {
    // An unsigned value past the signed range is never read as a negative one.
    if (v.is_number_unsigned()) {
        if (v.get<unsigned long long>() <= INT_MAX) return v.get<int>();
    } else if (v.is_number_integer() && v.get<long long>() >= INT_MIN && v.get<long long>() <= INT_MAX) {
        return v.get<int>();
    }
    // 3.0 is read as 3, while 3.5 falls through to the fault. The range test has to come before
    // the cast, since casting a double outside the int range is undefined. An integer too large
    // for int, such as 3000000000, is not a float and so reaches the fault as well.
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (std::floor(d) == d && d >= INT_MIN && d <= INT_MAX) return static_cast<int>(d);
    }
    fail(at, "expected a whole number, got " + got(v));
}

// Numbers are not taken as truth values: 0 and 1 are faults here.
bool flag(const Json& v, const Place& at) {
    if (!v.is_boolean()) fail(at, "expected true or false, got " + got(v));
    return v.get<bool>();
}

std::string text(const Json& v, const Place& at) {
    if (!v.is_string()) fail(at, "expected a text, got " + got(v));
    return v.get<std::string>();
}

// Fills out[0..n-1], so the caller must provide room for n floats. The length must match exactly;
// a bad element is reported at its own index rather than at the array.
static void numbers(const Json& v, const Place& at, float* out, size_t n, const char* what) {
    if (!v.is_array() || v.size() != n) fail(at, std::string("expected ") + what + ", got " + got(v));
    for (size_t i = 0; i < n; ++i)
        out[i] = number(v[i], at.at(i));
}

Vec3 vec3(const Json& v, const Place& at) {
    float f[3];
    numbers(v, at, f, 3, "[x, y, z]");
    return {f[0], f[1], f[2]};
}

void vec2(const Json& v, const Place& at, float out[2]) {
    numbers(v, at, out, 2, "[x, y]");
}

Quat eulerDegrees(const Json& v, const Place& at) {
    Vec3 e = vec3(v, at);
    return Quat::euler(e.x, e.y, e.z);
}

// The file order is w first. The values need not have unit length, as the result is normalized;
// four zeros have no direction to normalize and are refused.
Quat quaternion(const Json& v, const Place& at) {
    float f[4];
    numbers(v, at, f, 4, "[w, x, y, z]");
    Quat q{f[0], f[1], f[2], f[3]};
    if (!(std::fabs(q.w) + std::fabs(q.x) + std::fabs(q.y) + std::fabs(q.z) > 0))
        fail(at, "a rotation cannot be all zero");
    return q.normalized();
}

Colour colour(const Json& v, const Place& at) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4))
        fail(at, "expected a colour [r, g, b] or [r, g, b, a] of levels 0 to 255, got " + got(v));
    // Alpha starts at 255, so a colour of three levels is opaque: [255, 0, 51] gives 1, 0, 0.2 and
    // 1. Levels may be fractions.
    float c[4] = {255, 255, 255, 255};
    for (size_t i = 0; i < v.size(); ++i) {
        c[i] = number(v[i], at.at(i));
        if (c[i] < 0 || c[i] > 255)
            fail(at.at(i), "colour levels are 0 to 255, got " + jsonutil::brief(v[i]));
    }
    return {c[0] / 255.f, c[1] / 255.f, c[2] / 255.f, c[3] / 255.f};
}

void expectObject(const Json& v, const Place& at) {
    if (!v.is_object()) fail(at, "expected an object, got " + got(v));
}

void expectArray(const Json& v, const Place& at) {
    if (!v.is_array()) fail(at, "expected an array, got " + got(v));
}

// The match is exact, including case. The list of options gathered along the way is used just for
// the fault, when none of them matched.
std::string oneOf(const Json& v, const Place& at, std::initializer_list<const char*> options) {
    std::string s = text(v, at);
    std::string list;
    for (const char* o : options) {
        if (s == o) return s;
        list += (list.empty() ? "" : ", ") + std::string(o);
    }
    fail(at, "expected one of " + list + ", got " + jsonutil::brief(v));
}

void unknownKey(const std::string& type, const std::string& key, const Place& at) {
    fail(at, "unknown key '" + key + "' for " + type);
}

// ---- behaviours -----------------------------------------------------------------------------

namespace {

template <class T>
void deferComponent(Ref<T>& ref, const char* kind, const Json& v, const Place& at, GameObject& owner,
                    LoadContext& ctx) {
    // The callback keeps the address of the field and copies of the rest, nothing local to this
    // call, so it can run after the return. The behaviour holding the field must still exist then.
    Ref<T>* r = &ref;
    ctx.defer(v, at, owner, [r, kind, at](GameObject& o) {
        T* c = o.get<T>();
        if (!c) fail(at, "object '" + o.path() + "' has no " + kind);
        r->set(c);
    });
}

template <class T>
void deferComponentList(RefList<T>& list, const char* kind, const Json& v, const Place& at, GameObject& owner,
                        LoadContext& ctx) {
    if (!v.is_array())
        fail(at, std::string("expected an array of paths to objects with a ") + kind + ", got " + got(v));
    // The list gets its full length before any callback is made, so each one writes its own slot
    // and the file order is kept whatever order they run in. Slots are null until filled, and the
    // list must not be resized in between.
    list.items().assign(v.size(), nullptr);
    RefList<T>* l = &list;
    for (size_t i = 0; i < v.size(); ++i) {
        Place ip = at.at(i);
        ctx.defer(v[i], ip, owner, [l, i, kind, ip](GameObject& o) {
            T* c = o.get<T>();
            if (!c) fail(ip, "object '" + o.path() + "' has no " + kind);
            l->items()[i] = c;
        });
    }
}

// A behaviour reference is the path of an object carrying a behaviour of the field's class.
void deferBehaviour(const BehaviourClass& cls, const Json& v, const Place& at, GameObject& owner,
                    LoadContext& ctx, std::function<void(Behaviour*)> set) {
    // Kept as a pointer, so the class description must outlive the callback.
    const BehaviourClass* c = &cls;
    ctx.defer(v, at, owner, [c, at, set = std::move(set)](GameObject& o) {
        Behaviour* b = c->on(o);
        if (!b) fail(at, "object '" + o.path() + "' has no behaviour of class " + c->name());
        set(b);
    });
}

// f.access gives an untyped address, and f.kind alone decides the type it is cast to. A new kind
// needs a case whose cast matches the real type of the member, because the compiler cannot check
// it.
void setField(Behaviour& b, const FieldInfo& f, const Json& v, const Place& at, LoadContext& ctx) {
    void* p = f.access(b);
    GameObject& owner = b.owner();
    switch (f.kind) {
    case FieldKind::Int:
        *static_cast<int*>(p) = whole(v, at);
        break;
    case FieldKind::Float:
        *static_cast<float*>(p) = number(v, at);
        break;
    case FieldKind::Bool:
        *static_cast<bool*>(p) = flag(v, at);
        break;
    case FieldKind::Text:
        *static_cast<std::string*>(p) = text(v, at);
        break;
    case FieldKind::Object: {
        auto* r = static_cast<ObjectRef*>(p);
        ctx.defer(v, at, owner, [r](GameObject& o) { r->set(&o); });
        break;
    }
    case FieldKind::Placement: {
        auto* r = static_cast<PlacementRef*>(p);
        ctx.defer(v, at, owner, [r](GameObject& o) { r->set(&o); });
        break;
    }
    case FieldKind::ObjectList: {
        auto* l = static_cast<ObjectList*>(p);
        if (!v.is_array()) fail(at, "expected an array of paths, got " + got(v));
        // Sized up front for the same reason as in deferComponentList; an empty array leaves an
        // empty list.
        l->items().assign(v.size(), nullptr);
        for (size_t i = 0; i < v.size(); ++i)
            ctx.defer(v[i], at.at(i), owner, [l, i](GameObject& o) { l->items()[i] = &o; });
        break;
    }
    case FieldKind::Slider:
        deferComponent(*static_cast<SliderRef*>(p), "Slider", v, at, owner, ctx);
        break;
    case FieldKind::TextLabel:
        deferComponent(*static_cast<TextLabelRef*>(p), "TextLabel", v, at, owner, ctx);
        break;
    case FieldKind::Image:
        deferComponent(*static_cast<ImageRef*>(p), "Image", v, at, owner, ctx);
        break;
    case FieldKind::Animator:
        deferComponent(*static_cast<AnimatorRef*>(p), "Animator", v, at, owner, ctx);
        break;
    case FieldKind::AnimatorList:
        deferComponentList(*static_cast<AnimatorList*>(p), "Animator", v, at, owner, ctx);
        break;
    case FieldKind::Emitter:
        deferComponent(*static_cast<EmitterRef*>(p), "ParticleEmitter", v, at, owner, ctx);
        break;
    case FieldKind::Renderer:
        deferComponent(*static_cast<RendererRef*>(p), "MeshRenderer", v, at, owner, ctx);
        break;
    case FieldKind::Behaviour: {
        auto* r = static_cast<Ref<Behaviour>*>(p);
        // The field is reached through the base type Ref<Behaviour>; deferBehaviour checks the
        // class against f.target, which must therefore be set for this kind and for BehaviourList.
        deferBehaviour(*f.target, v, at, owner, ctx, [r](Behaviour* b) { r->set(b); });
        break;
    }
    case FieldKind::BehaviourList: {
        auto* l = static_cast<RefList<Behaviour>*>(p);
        if (!v.is_array())
            fail(at, std::string("expected an array of paths to objects with a behaviour of class ") +
                         f.target->name() + ", got " + got(v));
        l->items().assign(v.size(), nullptr);
        for (size_t i = 0; i < v.size(); ++i)
            deferBehaviour(*f.target, v[i], at.at(i), owner, ctx,
                           [l, i](Behaviour* b) { l->items()[i] = b; });
        break;
    }
    case FieldKind::Material:
        // Materials are looked up by name through the context and need no other object, so the
        // field is set right away.
        static_cast<MaterialRef*>(p)->set(ctx.material(v, at));
        break;
    case FieldKind::MaterialList: {
        auto* l = static_cast<MaterialList*>(p);
        if (!v.is_array()) fail(at, "expected an array of material names, got " + got(v));
        // The array replaces whatever the list held before instead of adding to it.
        l->items().clear();
        for (size_t i = 0; i < v.size(); ++i)
            l->items().push_back(ctx.material(v[i], at.at(i)));
        break;
    }
    }
}

} // namespace

// Fields that no layer mentions keep the value they had when the behaviour was made. A value
// shadowed by a later layer is not checked at all.
Behaviour& readBehaviour(GameObject& obj, const ClassInfo& info, bool enabled, const Layered& fields,
                         LoadContext& ctx) {
    Behaviour* b = makeBehaviour(info);
    // The object takes ownership before any field is read: setField asks the behaviour for its
    // owner, and a fault thrown halfway leaks nothing. The raw pointer stays valid, as only
    // ownership moves.
    obj.addComponent(std::unique_ptr<Component>(b));
    forEachKey(fields, [&](const std::string& k, const Json& v, const Place& at) {
        const FieldInfo* f = info.field(k);
        if (!f) fail(at, std::string("class ") + info.name + " has no field '" + k + "'");
        try {
            setField(*b, *f, v, at, ctx);
        } catch (const SceneError& e) {
            // A value of the wrong form: say what the field wants.
            std::string kind = fieldKindName(f->kind);
            // Kinds that do not refer to a behaviour class may have no target, hence the test.
            if (f->target) kind += std::string(" of class ") + f->target->name();
            // The caught message already starts with file and place, so the hint is just added at
            // its end. This covers faults thrown while setField runs; one from a callback run
            // later goes out without the hint.
            throw SceneError(std::string(e.what()) + " (field " + k + " of " + info.name + " is " + kind +
                             ")");
        }
    });
    if (!enabled) b->setEnabled(false);
    return *b;
}

} // namespace engine::sceneload
