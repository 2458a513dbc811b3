#include "engine/scenario/selector.hpp"

#include "engine/core/behaviour.hpp"
#include "engine/core/components.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/scenario/script.hpp"

#include <cctype>
#include <cstring>
#include <type_traits>

namespace engine::scenario {

namespace {

std::string readUntil(const std::string& s, size_t& pos, const char* stops) {
    size_t start = pos;
    while (pos < s.size() && !std::strchr(stops, s[pos]))
        ++pos;
    return s.substr(start, pos - start);
}

int readIndex(const std::string& s, size_t& pos, char close, const std::string& text) {
    size_t start = pos;
    while (pos < s.size() && s[pos] != close)
        ++pos;
    if (pos >= s.size())
        throw ScriptError("selector '" + text + "': missing '" + std::string(1, close) + "'");
    std::string num = s.substr(start, pos - start);
    ++pos;
    std::int64_t v = parseInt(num, ("selector '" + text + "'").c_str());
    return static_cast<int>(v);
}

void parseFilters(Selector& sel, const std::string& s, size_t& pos, bool allowTag) {
    while (pos < s.size() && s[pos] == '[') {
        size_t close = s.find(']', pos);
        if (close == std::string::npos) throw ScriptError("selector '" + s + "': missing ']'");
        std::string f = s.substr(pos + 1, close - pos - 1);
        if (f == "visible") {
            sel.visibleOnly = true;
        } else if (allowTag && f.rfind("tag=", 0) == 0 && f.size() > 4) {
            sel.hasTagFilter = true;
            sel.tagFilter = f.substr(4);
        } else {
            throw ScriptError("selector '" + s + "': unknown filter [" + f + "]");
        }
        pos = close + 1;
    }
    if (pos < s.size() && s[pos] == ':') {
        ++pos;
        size_t start = pos;
        while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos])))
            ++pos;
        if (start == pos) throw ScriptError("selector '" + s + "': ':' must be followed by an index");
        sel.index = static_cast<int>(parseInt(s.substr(start, pos - start), "index"));
    }
}

// Class, handler, field and `let` names are identifiers.
void needIdentifier(const std::string& name, const std::string& text, const char* what) {
    bool ok = !name.empty() && !std::isdigit(static_cast<unsigned char>(name[0]));
    for (char c : name)
        ok = ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-');
    if (!ok) throw ScriptError("selector '" + text + "': '" + name + "' is not a " + what + " name");
}

std::string ofClass(const Behaviour& b) {
    return b.classInfo().name;
}

} // namespace

Selector parseSelector(const std::string& text) {
    Selector sel;
    sel.text = text;
    if (text.empty()) throw ScriptError("empty selector");
    size_t pos = 1;
    switch (text[0]) {
    case '/':
        sel.base = Selector::Base::Path;
        pos = 0;
        sel.name = readUntil(text, pos, ".");
        if (sel.name.size() < 2 || sel.name.back() == '/')
            throw ScriptError("selector '" + text + "': a path names an object, e.g. /Canvas/Panel");
        break;
    case '#':
        sel.base = Selector::Base::Class;
        sel.name = readUntil(text, pos, "[:.");
        if (sel.name.empty())
            throw ScriptError("selector '" + text + "': '#' must be followed by a class name");
        needIdentifier(sel.name, text, "class");
        parseFilters(sel, text, pos, true);
        break;
    case '@':
        sel.base = Selector::Base::Tag;
        sel.name = readUntil(text, pos, "[:.");
        if (sel.name.empty()) throw ScriptError("selector '" + text + "': '@' must be followed by a tag");
        parseFilters(sel, text, pos, false);
        break;
    case '>':
        sel.base = Selector::Base::Button;
        sel.name = readUntil(text, pos, ".");
        if (sel.name.empty() || pos >= text.size())
            throw ScriptError("selector '" + text +
                              "': a button is named as >Class.Method or >Class.Method(INT)");
        ++pos;
        sel.method = readUntil(text, pos, "(.");
        if (sel.method.empty()) throw ScriptError("selector '" + text + "': missing handler name after '.'");
        needIdentifier(sel.name, text, "class");
        needIdentifier(sel.method, text, "handler");
        if (pos < text.size() && text[pos] == '(') {
            ++pos;
            sel.hasArg = true;
            sel.arg = readIndex(text, pos, ')', text);
        }
        break;
    case '$':
        sel.base = Selector::Base::Let;
        sel.name = readUntil(text, pos, ".[");
        if (sel.name.empty()) throw ScriptError("selector '" + text + "': '$' must be followed by a name");
        needIdentifier(sel.name, text, "let");
        break;
    default:
        throw ScriptError("selector '" + text + "': expected /Path, #Class, @Tag, >Class.Method or $NAME");
    }
    while (pos < text.size()) {
        if (text[pos] != '.')
            throw ScriptError("selector '" + text + "': unexpected '" + text.substr(pos) + "'");
        ++pos;
        Selector::Step st;
        st.field = readUntil(text, pos, ".[");
        if (st.field.empty()) throw ScriptError("selector '" + text + "': missing field name after '.'");
        needIdentifier(st.field, text, "field");
        if (pos < text.size() && text[pos] == '[') {
            ++pos;
            st.index = readIndex(text, pos, ']', text);
            if (st.index < 0) throw ScriptError("selector '" + text + "': list index must not be negative");
        }
        sel.steps.push_back(st);
    }
    return sel;
}

std::string withArticle(const std::string& word) {
    return (std::strchr("aeiou", word.empty() ? 'x' : word[0]) ? "an " : "a ") + word;
}

void splitMember(const std::string& text, std::string& sel, std::string& member) {
    int depth = 0;
    size_t dot = std::string::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '[' || c == '(')
            ++depth;
        else if (c == ']' || c == ')')
            --depth;
        else if (c == '.' && depth == 0)
            dot = i;
    }
    if (dot == std::string::npos || dot == 0 || dot + 1 >= text.size())
        throw ScriptError("'" + text + "': expected SEL.Name");
    sel = text.substr(0, dot);
    member = text.substr(dot + 1);
}

std::vector<GameObject*> sceneObjects(Runtime& rt) {
    return rt.sceneOrder();
}

GameObject* findPath(Runtime& rt, const std::string& path) {
    GameObject* o = rt.findObject(path);
    return o && !o->destroyed() ? o : nullptr;
}

Behaviour& behaviourWith(GameObject& obj, const std::string& member, bool handler,
                         const std::string& selText) {
    Behaviour* found = nullptr;
    std::string names;
    int n = 0;
    for (Behaviour* b : obj.getAll<Behaviour>()) {
        const ClassInfo& ci = b->classInfo();
        if (handler ? ci.handler(member) != nullptr : ci.field(member) != nullptr) {
            if (!found) found = b;
            names += (n++ ? ", " : "") + ofClass(*b);
        }
    }
    const char* what = handler ? "handler" : "field";
    if (!found)
        throw SelectError(selText + ": no behaviour on " + obj.path() + " has a " + what + " '" + member +
                          "'");
    if (n > 1)
        throw SelectError(selText + ": several behaviours on " + obj.path() + " have a " + what + " '" +
                          member + "' (" + names + "); select one with #Class");
    return *found;
}

namespace {

Target resolveBase(Runtime& rt, const Selector& sel, const LetLookup& lets) {
    Target t;
    switch (sel.base) {
    case Selector::Base::Path:
        t.object = findPath(rt, sel.name);
        if (!t.object) throw SelectError(sel.text + ": no object at " + sel.name);
        return t;
    case Selector::Base::Let: {
        bool gone = false;
        if (!lets || !lets(sel.name, t.object, gone))
            throw SelectError(sel.text + ": no object was bound to $" + sel.name + " by let");
        if (gone)
            throw SelectError(sel.text + ": the object bound to $" + sel.name +
                              " no longer exists (its scene was unloaded)");
        return t;
    }
    case Selector::Base::Class: {
        if (!ClassRegistry::instance().find(sel.name))
            throw SelectError(sel.text + ": unknown class " + sel.name);
        std::vector<std::pair<GameObject*, Behaviour*>> found;
        for (GameObject* o : sceneObjects(rt)) {
            if (sel.hasTagFilter && o->tag() != sel.tagFilter) continue;
            if (sel.visibleOnly && !o->activeInHierarchy()) continue;
            for (Behaviour* b : o->getAll<Behaviour>())
                if (sel.name == b->classInfo().name) found.emplace_back(o, b);
        }
        if (sel.index < 0) {
            if (found.size() != 1)
                throw SelectError(sel.text + ": " + std::to_string(found.size()) + " behaviours of class " +
                                  sel.name + " match, expected exactly one (use :N)");
            t.object = found[0].first;
            t.behaviour = found[0].second;
        } else {
            if (static_cast<size_t>(sel.index) >= found.size())
                throw SelectError(sel.text + ": only " + std::to_string(found.size()) +
                                  " behaviours of class " + sel.name + " match");
            t.object = found[sel.index].first;
            t.behaviour = found[sel.index].second;
        }
        return t;
    }
    case Selector::Base::Tag: {
        std::vector<GameObject*> found;
        for (GameObject* o : sceneObjects(rt))
            if (o->tag() == sel.name && (!sel.visibleOnly || o->activeInHierarchy())) found.push_back(o);
        size_t i = sel.index < 0 ? 0 : static_cast<size_t>(sel.index);
        if (i >= found.size())
            throw SelectError(sel.text + ": " + std::to_string(found.size()) + " objects tagged " + sel.name +
                              " match");
        t.object = found[i];
        return t;
    }
    case Selector::Base::Button: {
        GameObject* first = nullptr;
        for (GameObject* o : sceneObjects(rt)) {
            for (Button* b : o->getAll<Button>()) {
                bool match = false;
                for (const ButtonBinding& bb : b->bindings)
                    if (bb.cls == sel.name && bb.method == sel.method &&
                        (!sel.hasArg || (bb.hasArg && bb.arg == sel.arg)))
                        match = true;
                if (!match) continue;
                if (o->activeInHierarchy()) {
                    t.object = o;
                    return t;
                }
                if (!first) first = o;
            }
        }
        if (!first)
            throw SelectError(sel.text + ": no button is bound to " + sel.name + "." + sel.method +
                              (sel.hasArg ? "(" + std::to_string(sel.arg) + ")" : ""));
        t.object = first;
        return t;
    }
    }
    return t;
}

GameObject* ownerOf(Component* c) {
    return c ? &c->owner() : nullptr;
}

template <class T>
GameObject* listEntry(RefList<T>& list, const Selector::Step& st, const std::string& where) {
    if (st.index < 0) throw SelectError(where + " is a list; name an entry with [K]");
    if (st.index >= list.size())
        throw SelectError(where + "[" + std::to_string(st.index) + "]: the list has " +
                          std::to_string(list.size()) + " entries");
    T* p = list.items()[st.index];
    if (!p) throw SelectError(where + "[" + std::to_string(st.index) + "] is not set");
    if constexpr (std::is_same_v<T, GameObject>)
        return p;
    else
        return &p->owner();
}

} // namespace

Target resolve(Runtime& rt, const Selector& sel, const LetLookup& lets) {
    Target t = resolveBase(rt, sel, lets);
    for (const Selector::Step& st : sel.steps) {
        Behaviour* b = t.behaviour ? t.behaviour : &behaviourWith(*t.object, st.field, false, sel.text);
        const FieldInfo* fi = b->classInfo().field(st.field);
        if (!fi) throw SelectError(sel.text + ": class " + ofClass(*b) + " has no field '" + st.field + "'");
        const std::string where = sel.text + ": " + ofClass(*b) + "." + st.field;
        void* p = fi->access(*b);
        GameObject* next = nullptr;
        bool isList = fi->kind == FieldKind::ObjectList || fi->kind == FieldKind::AnimatorList;
        if (!isList && st.index >= 0) throw SelectError(where + " is not a list");
        switch (fi->kind) {
        case FieldKind::Object:
            next = static_cast<ObjectRef*>(p)->raw();
            break;
        case FieldKind::Placement:
            next = static_cast<PlacementRef*>(p)->raw();
            break;
        case FieldKind::Slider:
            next = ownerOf(static_cast<SliderRef*>(p)->raw());
            break;
        case FieldKind::TextLabel:
            next = ownerOf(static_cast<TextLabelRef*>(p)->raw());
            break;
        case FieldKind::Image:
            next = ownerOf(static_cast<ImageRef*>(p)->raw());
            break;
        case FieldKind::Animator:
            next = ownerOf(static_cast<AnimatorRef*>(p)->raw());
            break;
        case FieldKind::Emitter:
            next = ownerOf(static_cast<EmitterRef*>(p)->raw());
            break;
        case FieldKind::Renderer:
            next = ownerOf(static_cast<RendererRef*>(p)->raw());
            break;
        case FieldKind::ObjectList:
            next = listEntry(*static_cast<ObjectList*>(p), st, where);
            break;
        case FieldKind::AnimatorList:
            next = listEntry(*static_cast<AnimatorList*>(p), st, where);
            break;
        case FieldKind::Material:
        case FieldKind::MaterialList:
            throw SelectError(where + " refers to a material, not an object (use material:NAME)");
        default:
            throw SelectError(where + " is " + withArticle(fieldKindName(fi->kind)) +
                              " field, not a reference");
        }
        if (!next) throw SelectError(where + " is not set");
        t.object = next;
        t.behaviour = nullptr;
    }
    return t;
}

} // namespace engine::scenario
