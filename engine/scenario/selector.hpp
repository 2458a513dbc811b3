// Selectors: how a scenario names an object of the running scene.
//
//   /Path/To/Object          by names from the scene root (survivors of loads too)
//   #Class  #Class:N         the (N-th) behaviour of a class, in scene order
//   #Class[tag=T]:N          among objects tagged T; [visible] keeps objects on with all parents
//   @Tag  @Tag:N             the (N-th) object carrying a tag ([visible] as above)
//   >Class.Method(INT)       the UI button bound to that handler (first visible, else first)
//   $NAME                    an object bound by `let`
//   SEL.Field  SEL.Field[K]  what a designer-set reference (or list entry) of SEL points to
//   SEL.Field[*]             every entry of a list (only where a command takes several)
//
// Scene order: depth-first over the active scene's tree in file order, then the survivors.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
class Runtime;
class GameObject;
class Behaviour;
class Button;
class Material;
struct FieldInfo;
} // namespace engine

namespace engine::scenario {

struct Selector {
    enum class Base { Path, Class, Tag, Button, Let };
    Base base = Base::Path;
    std::string name;    // path, class, tag or let name
    std::string method;  // Button: handler name
    bool hasArg = false; // Button: (INT) given
    int arg = 0;
    bool hasTagFilter = false;
    std::string tagFilter; // Class: [tag=T]
    bool visibleOnly = false;
    int index = -1; // :N, -1 when absent
    struct Step {
        std::string field;
        int index = -1;   // [K], -1 when absent
        bool all = false; // [*]
    };
    std::vector<Step> steps;
    std::string text; // as written
};

// Throws ScriptError on a malformed selector.
Selector parseSelector(const std::string& text);

// Splits "SEL.Member" at the last dot outside brackets and parentheses; throws when there is none.
void splitMember(const std::string& text, std::string& sel, std::string& member);

// What a selector names: an object, and the behaviour when the selector named one (#Class).
struct Target {
    GameObject* object = nullptr;
    Behaviour* behaviour = nullptr;
};

// Failure to resolve a selector in the running scene (the command cannot run).
class SelectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Lookup of `let` names: returns false when unknown; sets gone when the object no longer exists.
using LetLookup = std::function<bool(const std::string& name, GameObject*& obj, bool& gone)>;

// Every live object in scene order (switched on or not).
std::vector<GameObject*> sceneObjects(Runtime& rt);
// The object at a path, or null.
GameObject* findPath(Runtime& rt, const std::string& path);

// Resolves a selector; throws SelectError naming the selector and the fault.
Target resolve(Runtime& rt, const Selector& sel, const LetLookup& lets);

// A designer-set field named by the last step of a selector, on the behaviour that holds it.
struct FieldAt {
    Behaviour* behaviour = nullptr;
    const FieldInfo* info = nullptr;
    void* data = nullptr; // the member, as FieldInfo::access gives it
    int index = -1;       // the step's [K], -1 when absent
    bool all = false;     // the step's [*]
    std::string where;    // "SEL: Class.Field", for messages
    bool isList() const;
};
// Resolves every step but the last, then finds the last step's field; throws SelectError when
// the selector has no field step or nothing holds that field.
FieldAt resolveField(Runtime& rt, const Selector& sel, const LetLookup& lets);
// The entries of a list field (objects, components or behaviours), in order; an unset entry is
// an error.
std::vector<Target> listEntries(const FieldAt& f);
// How many entries a list field holds (any list, materials too).
int listSize(const FieldAt& f);
// The material a material field or a material list entry ([K]) refers to; null when the field
// holds no material.
Material* materialAt(const FieldAt& f);

// The behaviour on `obj` that has a field (or handler, when handler is true) of that name.
// Throws SelectError when none or several do.
Behaviour& behaviourWith(GameObject& obj, const std::string& member, bool handler,
                         const std::string& selText);

// "a slider", "an object" (for messages).
std::string withArticle(const std::string& word);

} // namespace engine::scenario
