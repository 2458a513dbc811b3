// Designer-set fields and handlers of behaviour classes.
//
// Each behaviour class lists, in one table, the fields a scene file may wire and the public
// methods that take nothing or one int (its handlers: buttons bind them, repeating calls and the
// scenario runner call them by name):
//
//     // cutter.hpp
//     class Cutter : public engine::Behaviour {
//     public:
//         engine::PlacementRef TractorPosition;
//         engine::ObjectList Ads;
//         engine::TextLabelRef TimeText;
//         engine::BehaviourRef<Arrow> Guide;         // a behaviour of class Arrow
//         engine::BehaviourList<Checkpoint> Course;  // behaviours of class Checkpoint
//         float time = 0;
//         void Attach(int i);
//         void Pause();
//         VEL_BEHAVIOUR(Cutter)
//     };
//
//     // cutter.cpp (includes the headers of Arrow and Checkpoint)
//     VEL_CLASS_TABLE(Cutter,
//         VEL_FIELD(TractorPosition), VEL_FIELD(Ads), VEL_FIELD(TimeText), VEL_FIELD(Guide),
//         VEL_FIELD(Course), VEL_FIELD(time), VEL_HANDLER(Attach), VEL_HANDLER(Pause))
//
// The kind of a field follows from its C++ type (FieldKind below). Using an unset or destroyed
// reference, or a list index out of range, throws GameError naming the class, the field and the
// index; the runtime catches it at the callback boundary. A scene gives a behaviour reference as
// the path of the object carrying a behaviour of that class (the first one there).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

class Behaviour;
class GameObject;
class Slider;
class TextLabel;
class Image;
class Animator;
class ParticleEmitter;
class Material;
class MeshRenderer;

// The one error type that game code throws on a missing reference or a bad index.
class GameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class FieldKind {
    Object,       // ObjectRef
    ObjectList,   // ObjectList
    Int,          // int
    Float,        // float
    Bool,         // bool
    Text,         // std::string
    Placement,    // PlacementRef: an object whose placement is read
    Slider,       // SliderRef
    TextLabel,    // TextLabelRef
    Image,        // ImageRef
    Animator,     // AnimatorRef
    AnimatorList, // AnimatorList
    Emitter,      // EmitterRef
    Material,     // MaterialRef
    MaterialList, // MaterialList
    Renderer,     // RendererRef
    Behaviour,    // BehaviourRef<T>
    BehaviourList // BehaviourList<T>
};
const char* fieldKindName(FieldKind k);

struct FieldInfo;
struct ClassInfo;

// The class a behaviour reference holds: its table, and a test that a behaviour is of it (or of a
// class built on it).
struct BehaviourClass {
    const ClassInfo& (*info)();
    Behaviour* (*cast)(Behaviour&); // b as that class, or null
    // The first behaviour of that class on obj, or null.
    Behaviour* on(const GameObject& obj) const;
    const char* name() const;
};

// Names a reference for its error messages; set when the behaviour is made from its ClassInfo.
struct RefName {
    const char* cls = "?";
    const char* field = "?";
};

// A single reference to an object or a component. Access throws when unset or destroyed.
template <class T> class Ref {
public:
    using element_type = T;
    T* operator->() const { return &get(); }
    T& operator*() const { return get(); }
    T& get() const;
    bool isSet() const;
    T* raw() const { return m_ptr; }
    void set(T* p) { m_ptr = p; }
    RefName name;

private:
    T* m_ptr = nullptr;
};

// An ordered list of references; [i] throws when i is outside the list or the entry is unset.
template <class T> class RefList {
public:
    using element_type = T;
    T& operator[](int i) const { return at(i); }
    T& at(int i) const;
    int size() const { return static_cast<int>(m_items.size()); }
    std::vector<T*>& items() { return m_items; }
    const std::vector<T*>& items() const { return m_items; }
    RefName name;

private:
    std::vector<T*> m_items;
};

extern template class Ref<GameObject>;
extern template class Ref<Slider>;
extern template class Ref<TextLabel>;
extern template class Ref<Image>;
extern template class Ref<Animator>;
extern template class Ref<ParticleEmitter>;
extern template class Ref<Material>;
extern template class Ref<MeshRenderer>;
extern template class RefList<GameObject>;
extern template class RefList<Animator>;
extern template class RefList<Material>;
extern template class Ref<Behaviour>;
extern template class RefList<Behaviour>;

using ObjectRef = Ref<GameObject>;
using ObjectList = RefList<GameObject>;
struct PlacementRef : Ref<GameObject> {};
using SliderRef = Ref<Slider>;
using TextLabelRef = Ref<TextLabel>;
using ImageRef = Ref<Image>;
using AnimatorRef = Ref<Animator>;
using AnimatorList = RefList<Animator>;
using EmitterRef = Ref<ParticleEmitter>;
using MaterialRef = Ref<Material>;
using MaterialList = RefList<Material>;
using RendererRef = Ref<MeshRenderer>;

// A reference to a behaviour of class T (T built on Behaviour). Kept as a Ref<Behaviour> so the
// runtime, the scene reader and the scenario runner handle every class alike.
template <class T> class BehaviourRef : public Ref<Behaviour> {
public:
    T* operator->() const { return &get(); }
    T& operator*() const { return get(); }
    T& get() const { return static_cast<T&>(Ref<Behaviour>::get()); }
    T* raw() const { return static_cast<T*>(Ref<Behaviour>::raw()); }
    void set(T* p) { Ref<Behaviour>::set(p); }
};

// An ordered list of behaviours of class T; [i] throws as RefList does.
template <class T> class BehaviourList : public RefList<Behaviour> {
public:
    T& operator[](int i) const { return at(i); }
    T& at(int i) const { return static_cast<T&>(RefList<Behaviour>::at(i)); }
};

template <class T> struct FieldKindOf;
template <> struct FieldKindOf<ObjectRef> { static constexpr FieldKind value = FieldKind::Object; };
template <> struct FieldKindOf<ObjectList> { static constexpr FieldKind value = FieldKind::ObjectList; };
template <> struct FieldKindOf<int> { static constexpr FieldKind value = FieldKind::Int; };
template <> struct FieldKindOf<float> { static constexpr FieldKind value = FieldKind::Float; };
template <> struct FieldKindOf<bool> { static constexpr FieldKind value = FieldKind::Bool; };
template <> struct FieldKindOf<std::string> { static constexpr FieldKind value = FieldKind::Text; };
template <> struct FieldKindOf<PlacementRef> { static constexpr FieldKind value = FieldKind::Placement; };
template <> struct FieldKindOf<SliderRef> { static constexpr FieldKind value = FieldKind::Slider; };
template <> struct FieldKindOf<TextLabelRef> { static constexpr FieldKind value = FieldKind::TextLabel; };
template <> struct FieldKindOf<ImageRef> { static constexpr FieldKind value = FieldKind::Image; };
template <> struct FieldKindOf<AnimatorRef> { static constexpr FieldKind value = FieldKind::Animator; };
template <> struct FieldKindOf<AnimatorList> { static constexpr FieldKind value = FieldKind::AnimatorList; };
template <> struct FieldKindOf<EmitterRef> { static constexpr FieldKind value = FieldKind::Emitter; };
template <> struct FieldKindOf<MaterialRef> { static constexpr FieldKind value = FieldKind::Material; };
template <> struct FieldKindOf<MaterialList> { static constexpr FieldKind value = FieldKind::MaterialList; };
template <> struct FieldKindOf<RendererRef> { static constexpr FieldKind value = FieldKind::Renderer; };
template <class T> struct FieldKindOf<BehaviourRef<T>> {
    static constexpr FieldKind value = FieldKind::Behaviour;
};
template <class T> struct FieldKindOf<BehaviourList<T>> {
    static constexpr FieldKind value = FieldKind::BehaviourList;
};

// Calls fn with a reference field as its Ref<T> (every single-reference kind: objects,
// placements, components, materials, behaviours); false for other kinds. `member` is what
// FieldInfo::access gives.
template <class F> bool visitReference(FieldKind kind, void* member, F&& fn) {
    switch (kind) {
    case FieldKind::Object:
    case FieldKind::Placement:
        fn(*static_cast<Ref<GameObject>*>(member));
        return true;
    case FieldKind::Slider:
        fn(*static_cast<Ref<Slider>*>(member));
        return true;
    case FieldKind::TextLabel:
        fn(*static_cast<Ref<TextLabel>*>(member));
        return true;
    case FieldKind::Image:
        fn(*static_cast<Ref<Image>*>(member));
        return true;
    case FieldKind::Animator:
        fn(*static_cast<Ref<Animator>*>(member));
        return true;
    case FieldKind::Emitter:
        fn(*static_cast<Ref<ParticleEmitter>*>(member));
        return true;
    case FieldKind::Material:
        fn(*static_cast<Ref<Material>*>(member));
        return true;
    case FieldKind::Renderer:
        fn(*static_cast<Ref<MeshRenderer>*>(member));
        return true;
    case FieldKind::Behaviour:
        fn(*static_cast<Ref<Behaviour>*>(member));
        return true;
    default:
        return false;
    }
}

// The same for list fields, as their RefList<T>.
template <class F> bool visitList(FieldKind kind, void* member, F&& fn) {
    switch (kind) {
    case FieldKind::ObjectList:
        fn(*static_cast<RefList<GameObject>*>(member));
        return true;
    case FieldKind::AnimatorList:
        fn(*static_cast<RefList<Animator>*>(member));
        return true;
    case FieldKind::MaterialList:
        fn(*static_cast<RefList<Material>*>(member));
        return true;
    case FieldKind::BehaviourList:
        fn(*static_cast<RefList<Behaviour>*>(member));
        return true;
    default:
        return false;
    }
}

struct FieldInfo {
    const char* name;
    FieldKind kind;
    // Address of the member on an instance, as the type the kind names: Ref<GameObject> for a
    // placement, Ref<Behaviour> / RefList<Behaviour> for behaviour references.
    void* (*access)(Behaviour&);
    const BehaviourClass* target = nullptr; // behaviour references: the class they hold
};

struct HandlerInfo {
    const char* name;
    bool takesInt;
    void (*call)(Behaviour&, int); // the int is ignored by no-argument handlers
};

struct ClassInfo {
    const char* name;
    Behaviour* (*make)();
    std::vector<FieldInfo> fields;
    std::vector<HandlerInfo> handlers;

    const FieldInfo* field(const std::string& n) const;
    const HandlerInfo* handler(const std::string& n) const;
};

// Every behaviour class registers itself here (by VEL_CLASS_TABLE, at static-init time).
class ClassRegistry {
public:
    static ClassRegistry& instance();
    void add(const ClassInfo* info);
    const ClassInfo* find(const std::string& name) const;
    const std::map<std::string, const ClassInfo*>& all() const { return m_classes; }
    // Class-wide (static) fields are put back to their start values by these, so that a restart
    // in the scenario runner is as a new process.
    void addStaticReset(std::function<void()> fn);
    void resetStatics() const;

private:
    std::map<std::string, const ClassInfo*> m_classes;
    std::vector<std::function<void()>> m_resets;
};

// Makes a behaviour from its class info and names its references for error messages.
Behaviour* makeBehaviour(const ClassInfo& info);

namespace detail {
template <auto M> struct HandlerOf;
template <class C, void (C::*M)()> struct HandlerOf<M> {
    static constexpr bool takesInt = false;
    static void call(Behaviour& b, int) { (static_cast<C&>(b).*M)(); }
};
template <class C, void (C::*M)(int)> struct HandlerOf<M> {
    static constexpr bool takesInt = true;
    static void call(Behaviour& b, int v) { (static_cast<C&>(b).*M)(v); }
};
using TableEntry = std::variant<FieldInfo, HandlerInfo>;

// The member as the type its kind is read through.
template <class T> void* storageOf(T& member) {
    return &member;
}
inline void* storageOf(PlacementRef& member) {
    return static_cast<Ref<GameObject>*>(&member);
}
template <class T> void* storageOf(BehaviourRef<T>& member) {
    return static_cast<Ref<Behaviour>*>(&member);
}
template <class T> void* storageOf(BehaviourList<T>& member) {
    return static_cast<RefList<Behaviour>*>(&member);
}

template <class T> const BehaviourClass* behaviourClass() {
    static const BehaviourClass c{&T::staticClassInfo,
                                  [](Behaviour& b) -> Behaviour* { return dynamic_cast<T*>(&b); }};
    return &c;
}
template <class T> struct TargetOf {
    static const BehaviourClass* get() { return nullptr; }
};
template <class T> struct TargetOf<BehaviourRef<T>> {
    static const BehaviourClass* get() { return behaviourClass<T>(); }
};
template <class T> struct TargetOf<BehaviourList<T>> {
    static const BehaviourClass* get() { return behaviourClass<T>(); }
};
template <class T> FieldInfo makeField(const char* name, void* (*access)(Behaviour&)) {
    return FieldInfo{name, FieldKindOf<T>::value, access, TargetOf<T>::get()};
}
ClassInfo buildClassInfo(const char* name, Behaviour* (*make)(), std::initializer_list<TableEntry> entries);
// Forces the table of a class in a static library to be linked (see registerAllBehaviours).
struct Registrar {
    explicit Registrar(const ClassInfo* info) { ClassRegistry::instance().add(info); }
};
} // namespace detail

} // namespace engine

// In the class body.
#define VEL_BEHAVIOUR(Cls)                                                                                   \
    static const ::engine::ClassInfo& staticClassInfo();                                                     \
    const ::engine::ClassInfo& classInfo() const override {                                                  \
        return staticClassInfo();                                                                            \
    }

#define VEL_FIELD(name)                                                                                      \
    ::engine::detail::makeField<std::remove_cvref_t<decltype(Self::name)>>(                                  \
        #name, [](::engine::Behaviour& b) -> void* {                                                         \
            return ::engine::detail::storageOf(static_cast<Self&>(b).name);                                  \
        })

#define VEL_HANDLER(name)                                                                                    \
    ::engine::HandlerInfo {                                                                                  \
#name, ::engine::detail::HandlerOf < &Self::name> ::takesInt,                                        \
            &::engine::detail::HandlerOf < &Self::name> ::call                                               \
    }

// Fields first, then handlers, in any mix: VEL_CLASS_TABLE(Cls, VEL_FIELD(a), VEL_HANDLER(b)).
#define VEL_CLASS_TABLE(Cls, ...)                                                                            \
    const ::engine::ClassInfo& Cls::staticClassInfo() {                                                      \
        using Self [[maybe_unused]] = Cls;                                                                   \
        static const ::engine::ClassInfo info = ::engine::detail::buildClassInfo(                            \
            #Cls, []() -> ::engine::Behaviour* { return new Cls(); }, {__VA_ARGS__});                        \
        return info;                                                                                         \
    }                                                                                                        \
    static ::engine::detail::Registrar vel_registrar_##Cls(&Cls::staticClassInfo());
