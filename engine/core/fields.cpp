/*
 * Backs the wiring of behaviour classes by name: checked access to references, lookup of fields
 * and handlers, and the registry of class tables. buildClassInfo() sorts a class's entries into
 * its ClassInfo, the registry maps the class name to it, and makeBehaviour() creates an instance
 * and labels its references. Those labels are what Ref and RefList put in the GameError they
 * throw.
 */
#include "engine/core/fields.hpp"

#include "engine/core/behaviour.hpp"
#include "engine/core/components.hpp"

#include <type_traits>

namespace engine {

const char* fieldKindName(FieldKind k) {
    switch (k) {
    case FieldKind::Object:
        return "object";
    case FieldKind::ObjectList:
        return "object list";
    case FieldKind::Int:
        return "int";
    case FieldKind::Float:
        return "float";
    case FieldKind::Bool:
        return "bool";
    case FieldKind::Text:
        return "text";
    case FieldKind::Placement:
        return "placement";
    case FieldKind::Slider:
        return "slider";
    case FieldKind::TextLabel:
        return "text label";
    case FieldKind::Image:
        return "image";
    case FieldKind::Animator:
        return "animator";
    case FieldKind::AnimatorList:
        return "animator list";
    case FieldKind::Emitter:
        return "particle emitter";
    case FieldKind::Material:
        return "material";
    case FieldKind::MaterialList:
        return "material list";
    case FieldKind::Renderer:
        return "mesh renderer";
    case FieldKind::Behaviour:
        return "behaviour reference";
    case FieldKind::BehaviourList:
        return "behaviour list";
    }
    return "?";
}

namespace {
std::string prefix(const RefName& n) {
    return std::string(n.cls) + "." + n.field;
}

// A component counts as gone when the object that owns it is destroyed. The test reads through the
// pointer, so callers check for null first and the memory must still be there.
template <class T> bool isGone(const T* p) {
    if constexpr (std::is_same_v<T, GameObject>)
        return p->destroyed();
    else if constexpr (std::is_base_of_v<Component, T>)
        return p->owner().destroyed();
    else
        return false; // materials live as long as their scene
}
} // namespace

template <class T> T& Ref<T>::get() const {
    if (!m_ptr) throw GameError(prefix(name) + ": reference not set");
    if (isGone(m_ptr)) throw GameError(prefix(name) + ": object destroyed");
    return *m_ptr;
}

template <class T> bool Ref<T>::isSet() const {
    return m_ptr && !isGone(m_ptr);
}

template <class T> T& RefList<T>::at(int i) const {
    // Behaviours call this every frame: the words of an error are put together only for one.
    auto where = [&] { return prefix(name) + "[" + std::to_string(i) + "]"; };
    // Tested as a signed int, since a negative index would turn huge in the cast below. For three
    // entries, index 3 of Cutter's Ads gives "Cutter.Ads[3]: index out of range (3 entries)".
    if (i < 0 || i >= size())
        throw GameError(where() + ": index out of range (" + std::to_string(size()) + " entries)");
    T* p = m_items[static_cast<size_t>(i)];
    if (!p) throw GameError(where() + ": reference not set");
    if (isGone(p)) throw GameError(where() + ": object destroyed");
    return *p;
}

// The member bodies are visible only here and the header declares these instantiations extern, so
// a new element type needs a line in both places. PlacementRef and BehaviourRef inherit theirs.
template class Ref<GameObject>;
template class Ref<Slider>;
template class Ref<TextLabel>;
template class Ref<Image>;
template class Ref<Animator>;
template class Ref<ParticleEmitter>;
template class Ref<Material>;
template class Ref<MeshRenderer>;
template class RefList<GameObject>;
template class RefList<Animator>;
template class RefList<Material>;
template class Ref<Behaviour>;
template class RefList<Behaviour>;

// Follows component order, and cast() also accepts derived classes, so a derived behaviour placed
// earlier is the one returned.
Behaviour* BehaviourClass::on(const GameObject& obj) const {
    for (auto& c : obj.components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()))
            if (Behaviour* t = cast(*b)) return t;
    return nullptr;
}

const char* BehaviourClass::name() const {
    return info().name;
}

const FieldInfo* ClassInfo::field(const std::string& n) const {
    for (auto& f : fields)
        if (n == f.name) return &f;
    return nullptr;
}

const HandlerInfo* ClassInfo::handler(const std::string& n) const {
    for (auto& h : handlers)
        if (n == h.name) return &h;
    return nullptr;
}

ClassRegistry& ClassRegistry::instance() {
    // Built on first use, so registrars in other source files can run in whatever order static
    // initialisation takes.
    static ClassRegistry r;
    return r;
}

// Stores only the pointer, so the table must outlive the registry's use of it. A second table with
// the same name replaces the first.
void ClassRegistry::add(const ClassInfo* info) {
    m_classes[info->name] = info;
}

const ClassInfo* ClassRegistry::find(const std::string& name) const {
    auto it = m_classes.find(name);
    return it == m_classes.end() ? nullptr : it->second;
}

void ClassRegistry::addStaticReset(std::function<void()> fn) {
    m_resets.push_back(std::move(fn));
}

// Runs the resets in the order they were added and keeps them, so they can run again at the next
// restart.
void ClassRegistry::resetStatics() const {
    for (auto& fn : m_resets)
        fn();
}

namespace {
// Null for plain values such as int or text, which carry no RefName.
RefName* refNameOf(Behaviour& b, const FieldInfo& f) {
    RefName* n = nullptr;
    void* p = f.access(b);
    auto take = [&](auto& ref) { n = &ref.name; };
    if (!visitReference(f.kind, p, take)) visitList(f.kind, p, take);
    return n;
}
} // namespace

// The caller takes over the new instance. One made without this step reports its references as
// "?.?".
Behaviour* makeBehaviour(const ClassInfo& info) {
    Behaviour* b = info.make();
    for (const FieldInfo& f : info.fields)
        if (RefName* n = refNameOf(*b, f)) *n = RefName{info.name, f.name};
    return b;
}

namespace detail {
// Fields and handlers may be mixed in the entries; each list keeps their relative order.
ClassInfo buildClassInfo(const char* name, Behaviour* (*make)(), std::initializer_list<TableEntry> entries) {
    ClassInfo info{name, make, {}, {}};
    for (const TableEntry& e : entries) {
        if (auto* f = std::get_if<FieldInfo>(&e))
            info.fields.push_back(*f);
        else
            info.handlers.push_back(std::get<HandlerInfo>(e));
    }
    return info;
}
} // namespace detail

} // namespace engine
