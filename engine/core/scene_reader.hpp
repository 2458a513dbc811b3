// Internals of the scene loader shared by its two halves: the tree builder (scene_loader.cpp) and
// the readers of component keys and behaviour fields (scene_reader.cpp).
#pragma once

#include "engine/core/json_util.hpp"
#include "engine/core/math.hpp"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace engine {
struct Colour;
class Behaviour;
class Component;
class GameObject;
class Material;
class Scene;
struct ClassInfo;
} // namespace engine

namespace engine::sceneload {

using jsonutil::Json;

// Where a value stands: the file as shown to people, a JSON pointer into it, and for values
// that come from a prefab or grid, which instance was being built.
struct Place {
    const std::string* file = nullptr;
    std::string ptr;
    const std::string* context = nullptr; // owned by the loader

    Place at(const std::string& key) const { return {file, jsonutil::child(ptr, key), context}; }
    Place at(size_t index) const { return {file, jsonutil::child(ptr, index), context}; }
};

// Throws SceneError "FILE: POINTER: FAULT".
[[noreturn]] void fail(const Place& at, const std::string& fault);

// Key/value objects stacked base first (a prefab's, then its instance's overrides). Each key
// reads from the topmost layer that has it.
using Layered = std::vector<std::pair<const Json*, Place>>;
void forEachKey(const Layered& layers,
                const std::function<void(const std::string&, const Json&, const Place&)>& fn);

// What the readers need from the loader.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    virtual Scene& scene() = 0;
    // A path ("/From/Root" or "./Below/Owner") resolved once the whole tree is built; `set` then
    // gets the object. null leaves the reference unset. The form is checked now.
    virtual void defer(const Json& path, const Place& at, GameObject& owner,
                       std::function<void(GameObject&)> set) = 0;
    // A relative child path of `owner` ("" = itself) that must exist once the tree is built.
    virtual void requireChild(const std::string& rel, const Place& at, GameObject& owner) = 0;
    // A shared material by name (null -> nullptr).
    virtual Material* material(const Json& name, const Place& at) = 0;
};

// Value readers: each fails with a clear message when the value has the wrong form.
float number(const Json& v, const Place& at);
int whole(const Json& v, const Place& at);
bool flag(const Json& v, const Place& at);
std::string text(const Json& v, const Place& at);
Vec3 vec3(const Json& v, const Place& at);
void vec2(const Json& v, const Place& at, float out[2]);
Quat eulerDegrees(const Json& v, const Place& at);
Quat quaternion(const Json& v, const Place& at);
// [r, g, b] or [r, g, b, a] in levels 0 to 255.
Colour colour(const Json& v, const Place& at);
// A text that must be one of `options`.
std::string oneOf(const Json& v, const Place& at, std::initializer_list<const char*> options);
[[noreturn]] void unknownKey(const std::string& owner, const std::string& key, const Place& at);
// "a text \"abc\"" for messages.
std::string got(const Json& v);
void expectObject(const Json& v, const Place& at);
void expectArray(const Json& v, const Place& at);

bool isComponentType(const std::string& type);
// Adds a component of that kind to obj and reads its keys ("type" and "//" skipped).
Component& readComponent(GameObject& obj, const std::string& type, const Layered& keys, LoadContext& ctx);
// Makes a behaviour of class `info` on obj, sets its enabled flag and its fields.
Behaviour& readBehaviour(GameObject& obj, const ClassInfo& info, bool enabled, const Layered& fields,
                         LoadContext& ctx);

} // namespace engine::sceneload
