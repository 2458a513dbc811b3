// Scene objects and components.
//
// A GameObject has a name, a tag, its own active flag, a parent and children, a local placement
// and a list of components. It is *visible* (active in hierarchy) when its own flag and every
// parent's flag are on. Switching an object on or off takes effect at once: the behaviours of
// every object whose visibility changes are told before setActive() returns (see behaviour.hpp
// for the lifecycle). Objects are owned by their Scene and never freed while the scene lives: a
// destroyed object is detached from the tree, marked destroyed and kept as a tombstone, so that
// stale references can be detected (Ref<> throws on them) instead of dangling.
#pragma once

#include "engine/core/math.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

class GameObject;
class Scene;

// Base of everything that can sit on a GameObject (colliders, renderers, UI elements, behaviours).
class Component {
public:
    virtual ~Component() = default;

    GameObject& owner() const { return *m_owner; }
    // The component's own enabled flag (colliders, renderers, vehicle controllers, behaviours).
    // Components without such a flag keep it true.
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    // Enabled and its object visible: what physics and rendering care about.
    bool live() const;
    // Short kind name used by scene files, selectors and error messages ("BoxCollider").
    virtual const char* kindName() const = 0;
    // Expires when the component goes: its object is destroyed or its scene unloaded (the memory
    // may stay a while as a tombstone, or be freed). Code that keeps a plain pointer to a
    // component past the callback it is in (a notification list, an answer that comes in a later
    // frame) keeps this beside it and checks it before each use.
    std::weak_ptr<const void> lifetime() const;

protected:
    // Called after the enabled flag or the object's visibility changed the live state.
    virtual void onLiveChanged(bool /*live*/) {}
    virtual void onEnabledChanged(bool /*on*/) {}

private:
    friend class GameObject;
    friend class Scene;
    friend class Runtime;
    GameObject* m_owner = nullptr;
    bool m_enabled = true;
    bool m_liveSent = false;                    // last live state announced to the systems
    mutable std::shared_ptr<const char> m_life; // made on the first lifetime() call
};

struct Transform {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
};

class GameObject {
public:
    GameObject(Scene* scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return m_name; }
    void setName(std::string n) { m_name = std::move(n); }
    const std::string& tag() const { return m_tag; }
    void setTag(std::string t) { m_tag = std::move(t); }
    // "/Root/Child/Leaf" from the scene root; survivors of scene loads keep their own root.
    std::string path() const;

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const {
        return m_activeSelf && !m_destroyed && (!m_parent || m_parent->activeInHierarchy());
    }
    // Takes effect at once (creation, switched-on and switched-off callbacks run before return).
    void setActive(bool on);
    bool destroyed() const { return m_destroyed; }

    GameObject* parent() const { return m_parent; }
    const std::vector<GameObject*>& children() const { return m_children; }
    GameObject* findChild(const std::string& name) const;
    // Reparent, keeping the world placement when keepWorld is true.
    void setParent(GameObject* parent, bool keepWorld = true);

    // Placement. Local is relative to the parent; world composes every parent.
    const Transform& local() const { return m_local; }
    void setLocal(const Transform& t);
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& r);
    void setLocalScale(const Vec3& s);
    Vec3 position() const;           // world
    Quat rotation() const;           // world
    Vec3 lossyScale() const;         // world, ignoring shear
    void setPosition(const Vec3& p); // world
    void setRotation(const Quat& r); // world
    void lookAt(const Vec3& worldPoint, const Vec3& up = {0, 1, 0});
    Mat4 worldMatrix() const;
    // Bumped on every placement change of this object or any parent; physics and rendering use it
    // to notice moves made by game code.
    uint64_t placementVersion() const;

    // Components. add() takes ownership; get<T>() is the first component of that kind (or null).
    template <class T> T* get() const {
        for (auto& c : m_components)
            if (auto* p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    template <class T> std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
        return out;
    }
    template <class T, class... A> T& add(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        addComponent(std::move(c));
        return ref;
    }
    Component& addComponent(std::unique_ptr<Component> c);
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    Scene* scene() const { return m_scene; }
    // Marked objects move to the survivors' list when another scene loads.
    void markSurviveLoads();
    bool survivesLoads() const { return m_surviveLoads; }

    // Scene-order index (depth-first, file order; survivors after the active scene's objects),
    // brought up to date on demand after the tree changed.
    uint32_t order() const;

private:
    friend class Scene;
    friend class Runtime;
    void propagateVisibility(bool wasVisible);
    void detach();
    void touchPlacement();

    Scene* m_scene;
    std::string m_name;
    std::string m_tag = "Untagged";
    bool m_activeSelf = true;
    bool m_destroyed = false;
    bool m_surviveLoads = false;
    GameObject* m_parent = nullptr;
    std::vector<GameObject*> m_children;
    Transform m_local;
    uint64_t m_placementVersion = 0;
    mutable uint64_t m_cachedVersion = ~0ull;
    mutable Mat4 m_cachedWorld;
    uint32_t m_order = 0;
    std::vector<std::unique_ptr<Component>> m_components;
};

} // namespace engine
