/*
 * Turns a selector text into an object, behaviour, field or material of the running game, in two
 * stages. parseSelector looks only at the spelling and throws ScriptError; the resolving functions
 * then search the live scene and throw SelectError when nothing fits or the choice is ambiguous.
 * Resolving finds the base object first, then follows the reference behind each `.field` step to
 * the next object. resolve follows all the steps, while resolveField stops before the last and
 * returns that field for listEntries, listSize or materialAt to read. Results hold raw pointers
 * into the scene, so they are good only while those objects exist.
 */
#include "engine/scenario/selector.hpp"

#include "engine/core/behaviour.hpp"
#include "engine/core/components.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/scenario/script.hpp"

#include <cctype>
#include <climits>
#include <cstring>
#include <type_traits>

namespace engine::scenario {

namespace {

// Leaves pos on the stop character, or at the end of the text, so the caller can see what ended
// the name. A NUL character also ends it, because strchr finds the terminator of `stops`.
std::string readUntil(const std::string& s, size_t& pos, const char* stops) {
    size_t start = pos;
    while (pos < s.size() && !std::strchr(stops, s[pos]))
        ++pos;
    return s.substr(start, pos - start);
}

// Expects pos just after the opening bracket and leaves it just after the closing one. Negative
// numbers are accepted because a handler argument may be one, as in `>Shop.Buy(-1)`; a list index
// is checked by the caller. Empty brackets fail in parseInt.
int readIndex(const std::string& s, size_t& pos, char close, const std::string& text) {
    size_t start = pos;
    while (pos < s.size() && s[pos] != close)
        ++pos;
    if (pos >= s.size())
        throw ScriptError("selector '" + text + "': missing '" + std::string(1, close) + "'");
    std::string num = s.substr(start, pos - start);
    ++pos;
    std::int64_t v = parseInt(num, ("selector '" + text + "'").c_str());
    if (v < INT_MIN || v > INT_MAX)
        throw ScriptError("selector '" + text + "': index '" + num + "' is out of range");
    return static_cast<int>(v);
}

// Reads any number of filters and then at most one index, in that order:
// `#Door[visible][tag=red]:1`. A filter written after the index is left unread and parseSelector
// refuses it. allowTag is false for `@Tag` selectors, which already name their tag.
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
    // Only digits are taken, so an index given here is zero or more. resolveBase relies on that:
    // it reads a negative index as "none given".
    if (pos < s.size() && s[pos] == ':') {
        ++pos;
        size_t start = pos;
        while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos])))
            ++pos;
        if (start == pos) throw ScriptError("selector '" + s + "': ':' must be followed by an index");
        std::int64_t index = parseInt(s.substr(start, pos - start), "index");
        if (index > INT_MAX)
            throw ScriptError("selector '" + s + "': index " + std::to_string(index) + " is out of range");
        sel.index = static_cast<int>(index);
    }
}

// Class, handler, field and `let` names are identifiers.
void needIdentifier(const std::string& name, const std::string& text, const char* what) {
    // The casts to unsigned char are needed because isdigit and isalnum are undefined for negative
    // char values, which bytes of UTF-8 text can be. A hyphen is allowed, but not a leading digit.
    bool ok = !name.empty() && !std::isdigit(static_cast<unsigned char>(name[0]));
    for (char c : name)
        ok = ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-');
    if (!ok) throw ScriptError("selector '" + text + "': '" + name + "' is not a " + what + " name");
}

std::string ofClass(const Behaviour& b) {
    return b.classInfo().name;
}

} // namespace

// The first character picks the base form, and the loop at the end reads the field steps common to
// all forms. `#Door[visible]:1.links[2]` gives class Door, visible only, index 1, and one step:
// field links, entry 2. Nothing is looked up here, so an unknown class or field passes and is
// found only on resolving.
Selector parseSelector(const std::string& text) {
    Selector sel;
    sel.text = text;
    if (text.empty()) throw ScriptError("empty selector");
    size_t pos = 1;
    switch (text[0]) {
    case '/':
        sel.base = Selector::Base::Path;
        // The leading slash belongs to the path, so reading starts at 0 and not after the first
        // character as in the other forms. The path ends at its first '.', while brackets and
        // colons stay part of it.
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
        // Unlike class names, tags are not held to identifier characters; only '[', ':' and '.'
        // end them.
        sel.name = readUntil(text, pos, "[:.");
        if (sel.name.empty()) throw ScriptError("selector '" + text + "': '@' must be followed by a tag");
        parseFilters(sel, text, pos, false);
        break;
    case '>':
        sel.base = Selector::Base::Button;
        sel.name = readUntil(text, pos, ".");
        // Running out of text here means there was no '.', and so no handler name to read.
        if (sel.name.empty() || pos >= text.size())
            throw ScriptError("selector '" + text +
                              "': a button is named as >Class.Method or >Class.Method(INT)");
        ++pos;
        sel.method = readUntil(text, pos, "(.");
        if (sel.method.empty()) throw ScriptError("selector '" + text + "': missing handler name after '.'");
        needIdentifier(sel.name, text, "class");
        needIdentifier(sel.method, text, "handler");
        // Without parentheses the selector matches a binding whatever its argument is: `>Shop.Buy`
        // finds Buy(1) as well as Buy(2), `>Shop.Buy(2)` only the latter.
        if (pos < text.size() && text[pos] == '(') {
            ++pos;
            sel.hasArg = true;
            sel.arg = readIndex(text, pos, ')', text);
        }
        break;
    case '$':
        sel.base = Selector::Base::Let;
        // '[' ends the name only so that `$box[0]` is refused by the loop below as unexpected
        // text, instead of as a bad name.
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
        // Must come before the numbered form, where readIndex would refuse the star as not a whole
        // number.
        if (text.compare(pos, 3, "[*]") == 0) {
            pos += 3;
            st.all = true;
        } else if (pos < text.size() && text[pos] == '[') {
            ++pos;
            st.index = readIndex(text, pos, ']', text);
            if (st.index < 0) throw ScriptError("selector '" + text + "': list index must not be negative");
        }
        sel.steps.push_back(st);
    }
    return sel;
}

std::string withArticle(const std::string& word) {
    // The 'x' stands in for an empty word, because strchr would find the '\0' of an empty string
    // and choose "an".
    return (std::strchr("aeiou", word.empty() ? 'x' : word[0]) ? "an " : "a ") + word;
}

// Splits at the last '.' outside brackets, so `#Door[tag=a.b].open` gives `#Door[tag=a.b]` and
// `open`. Neither half is checked further here. `sel` must not be the same string as `text`, which
// is read again after `sel` has been written.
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
    // An object marked destroyed can still be found by its path, so it is treated as missing here.
    return o && !o->destroyed() ? o : nullptr;
}

// Finds the one behaviour on obj that has the named handler or field. The loop does not stop at
// the first hit, because a second one makes the name ambiguous, and the error then lists all the
// candidates.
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

// Finds the object a selector starts from. The behaviour is set only for `#Class`; for the other
// forms the first field step has to search the object's behaviours itself.
Target resolveBase(Runtime& rt, const Selector& sel, const LetLookup& lets) {
    Target t;
    switch (sel.base) {
    case Selector::Base::Path:
        t.object = findPath(rt, sel.name);
        if (!t.object) throw SelectError(sel.text + ": no object at " + sel.name);
        return t;
    case Selector::Base::Let: {
        bool gone = false;
        // An empty lookup function counts as an unbound name. A name that was bound but whose
        // object has gone is reported separately.
        if (!lets || !lets(sel.name, t.object, gone))
            throw SelectError(sel.text + ": no object was bound to $" + sel.name + " by let");
        if (gone)
            throw SelectError(sel.text + ": the object bound to $" + sel.name +
                              " no longer exists (its scene was unloaded)");
        return t;
    }
    case Selector::Base::Class: {
        // Checked before the search so that a misspelt class is not reported as "0 behaviours
        // match".
        if (!ClassRegistry::instance().find(sel.name))
            throw SelectError(sel.text + ": unknown class " + sel.name);
        std::vector<std::pair<GameObject*, Behaviour*>> found;
        // Collects behaviours, not objects: an object carrying two of the class counts twice. The
        // name has to be equal, so a behaviour of a derived class does not match.
        for (GameObject* o : sceneObjects(rt)) {
            if (sel.hasTagFilter && o->tag() != sel.tagFilter) continue;
            if (sel.visibleOnly && !o->activeInHierarchy()) continue;
            for (Behaviour* b : o->getAll<Behaviour>())
                if (sel.name == b->classInfo().name) found.emplace_back(o, b);
        }
        if (sel.index < 0) {
            // Without an index the match must be unique, so a script does not quietly act on
            // whichever came first.
            if (found.size() != 1)
                throw SelectError(sel.text + ": " + std::to_string(found.size()) + " behaviours of class " +
                                  sel.name + " match, expected exactly one (use :N)");
            t.object = found[0].first;
            t.behaviour = found[0].second;
        } else {
            // The index counts what the filters left, from 0: `#Door[visible]:1` is the second
            // visible door in scene order.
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
        // Unlike a class, a tag without an index takes the first match even when there are
        // several.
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
                // One matching binding is enough. If the selector gives an argument, a binding
                // without one does not match.
                for (const ButtonBinding& bb : b->bindings)
                    if (bb.cls == sel.name && bb.method == sel.method &&
                        (!sel.hasArg || (bb.hasArg && bb.arg == sel.arg)))
                        match = true;
                if (!match) continue;
                // An active button wins over inactive ones that come earlier in the scene. The
                // first inactive match is returned only when no active one is found.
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

// Calls fn with a reference (a list) to objects, components or behaviours; false for other
// kinds, materials included.
template <class F> bool withRef(FieldKind kind, void* p, F&& fn) {
    // The run-time test makes a material return false, and the `if constexpr` keeps fn from being
    // instantiated for one. Functions passed in, and targetOf behind them, therefore deal only
    // with objects, components and behaviours.
    return kind != FieldKind::Material && visitReference(kind, p, [&](auto& r) {
               using T = typename std::remove_reference_t<decltype(r)>::element_type;
               if constexpr (!std::is_same_v<T, Material>) fn(r);
           });
}
template <class F> bool withList(FieldKind kind, void* p, F&& fn) {
    return kind != FieldKind::MaterialList && visitList(kind, p, [&](auto& l) {
               using T = typename std::remove_reference_t<decltype(l)>::element_type;
               if constexpr (!std::is_same_v<T, Material>) fn(l);
           });
}

// What a reference or list entry points to: the object, and the behaviour when it is one.
template <class T> Target targetOf(T* p) {
    // An unset reference becomes an empty Target, so callers have to test `object` before using
    // it.
    if (!p) return {};
    if constexpr (std::is_same_v<T, GameObject>)
        return {p, nullptr};
    else if constexpr (std::is_same_v<T, Behaviour>)
        return {&p->owner(), p};
    else
        return {&p->owner(), nullptr};
}

std::string entryName(const FieldAt& f, size_t i) {
    return f.where + "[" + std::to_string(i) + "]";
}

// Looks the field up on the behaviour already known, or else on the single behaviour of the object
// that has it. The result's `data` is an untyped pointer into that behaviour, and info->kind
// decides what it may be cast to, so the two must stay together.
FieldAt fieldOn(const Target& t, const Selector::Step& st, const std::string& selText) {
    Behaviour* b = t.behaviour ? t.behaviour : &behaviourWith(*t.object, st.field, false, selText);
    const FieldInfo* fi = b->classInfo().field(st.field);
    // Reached when the behaviour came from the selector or a reference; behaviourWith has already
    // checked the field in the other case.
    if (!fi) throw SelectError(selText + ": class " + ofClass(*b) + " has no field '" + st.field + "'");
    FieldAt f;
    f.behaviour = b;
    f.info = fi;
    f.data = fi->access(*b);
    f.index = st.index;
    f.all = st.all;
    f.where = selText + ": " + ofClass(*b) + "." + st.field;
    // Only an index on a non-list is refused. A list without an index is valid here, since
    // listEntries and listSize take the whole list.
    if (!f.isList() && (st.index >= 0 || st.all)) throw SelectError(f.where + " is not a list");
    return f;
}

// Follows one step: the object (and behaviour) a reference or list entry points to.
Target follow(const FieldAt& f) {
    if (f.all) throw SelectError(f.where + "[*] names every entry; here one object is needed");
    Target next;
    // `ref` tells that the field is a reference, not that it is set; a null one leaves `next`
    // empty and is caught at the end.
    bool ref = withRef(f.info->kind, f.data, [&](auto& r) { next = targetOf(r.raw()); });
    bool list = !ref && withList(f.info->kind, f.data, [&](auto& l) {
        if (f.index < 0) throw SelectError(f.where + " is a list; name an entry with [K]");
        if (f.index >= l.size())
            throw SelectError(entryName(f, static_cast<size_t>(f.index)) + ": the list has " +
                              std::to_string(l.size()) + " entries");
        next = targetOf(l.items()[static_cast<size_t>(f.index)]);
        if (!next.object) throw SelectError(entryName(f, static_cast<size_t>(f.index)) + " is not set");
    });
    // Neither visitor accepted the field. Materials get their own message because they are
    // references too, but do not lead to an object.
    if (!ref && !list) {
        if (f.info->kind == FieldKind::Material || f.info->kind == FieldKind::MaterialList)
            throw SelectError(f.where + " refers to a material, not an object (use material:NAME)");
        throw SelectError(f.where + " is " + withArticle(fieldKindName(f.info->kind)) +
                          " field, not a reference");
    }
    if (!next.object) throw SelectError(f.where + " is not set");
    return next;
}

// Each step starts from the Target the step before produced. For `$car.driver.seat`, steps = 2
// returns what seat points to, while steps = 1 returns the driver, on which resolveField then
// looks up seat.
Target resolveSteps(Runtime& rt, const Selector& sel, const LetLookup& lets, size_t steps) {
    Target t = resolveBase(rt, sel, lets);
    for (size_t i = 0; i < steps; ++i)
        t = follow(fieldOn(t, sel.steps[i], sel.text));
    return t;
}

} // namespace

bool FieldAt::isList() const {
    FieldKind k = info->kind;
    return k == FieldKind::ObjectList || k == FieldKind::AnimatorList || k == FieldKind::MaterialList ||
           k == FieldKind::BehaviourList;
}

Target resolve(Runtime& rt, const Selector& sel, const LetLookup& lets) {
    return resolveSteps(rt, sel, lets, sel.steps.size());
}

FieldAt resolveField(Runtime& rt, const Selector& sel, const LetLookup& lets) {
    // Also keeps `size() - 1` below from wrapping round when there are no steps.
    if (sel.steps.empty()) throw SelectError(sel.text + ": expected SEL.Field, a designer-set field");
    Target t = resolveSteps(rt, sel, lets, sel.steps.size() - 1);
    return fieldOn(t, sel.steps.back(), sel.text);
}

// Covers the whole list, whatever index the selector gave. An unset entry is an error and is not
// skipped, so position i in the result is entry i of the field; an empty list gives an empty
// result.
std::vector<Target> listEntries(const FieldAt& f) {
    std::vector<Target> out;
    bool list = withList(f.info->kind, f.data, [&](auto& l) {
        for (size_t i = 0; i < l.items().size(); ++i) {
            Target t = targetOf(l.items()[i]);
            if (!t.object) throw SelectError(entryName(f, i) + " is not set");
            out.push_back(t);
        }
    });
    if (!list)
        throw SelectError(f.where + " is " + withArticle(fieldKindName(f.info->kind)) +
                          " field, not a list of objects, components or behaviours");
    return out;
}

int listSize(const FieldAt& f) {
    // Material lists are counted here because withList refuses them.
    if (f.info->kind == FieldKind::MaterialList) return static_cast<MaterialList*>(f.data)->size();
    int n = -1;
    if (!withList(f.info->kind, f.data, [&](auto& l) { n = l.size(); }))
        throw SelectError(f.where + " is " + withArticle(fieldKindName(f.info->kind)) + " field, not a list");
    return n;
}

// Null means either an unset material reference or a field of another kind; info->kind tells the
// two apart. For a material list the index is required, and an unset entry throws instead of
// returning null.
Material* materialAt(const FieldAt& f) {
    if (f.info->kind == FieldKind::Material) return static_cast<MaterialRef*>(f.data)->raw();
    if (f.info->kind != FieldKind::MaterialList) return nullptr;
    auto& l = *static_cast<MaterialList*>(f.data);
    if (f.index < 0) throw SelectError(f.where + " is a list; name an entry with [K]");
    if (f.index >= l.size())
        throw SelectError(entryName(f, static_cast<size_t>(f.index)) + ": the list has " +
                          std::to_string(l.size()) + " entries");
    Material* m = l.items()[static_cast<size_t>(f.index)];
    if (!m) throw SelectError(entryName(f, static_cast<size_t>(f.index)) + " is not set");
    return m;
}

} // namespace engine::scenario
