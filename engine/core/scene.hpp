// A loaded scene: the object tree, its shared materials and its build index.
#pragma once

#include "engine/core/components.hpp"
#include "engine/core/object.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();

    const std::string& name() const { return m_name; }
    int buildIndex() const { return m_buildIndex; }

    // Creates an object (visible unless switched off before the scene is started). Behaviours
    // added while the scene is being built are created when the Runtime activates the scene.
    GameObject& createObject(const std::string& name, GameObject* parent = nullptr);
    const std::vector<GameObject*>& roots() const { return m_roots; }
    // Every object ever made in this scene, destroyed ones included (tombstones), in creation order.
    const std::vector<std::unique_ptr<GameObject>>& allObjects() const { return m_objects; }
    // Depth-first scene order over live objects (recomputed when the tree changes).
    std::vector<GameObject*> sceneOrder() const;
    // "/A/B/C" from the root; null when absent.
    GameObject* find(const std::string& path) const;

    Material& material(const std::string& name); // creates on first use
    Material* findMaterial(const std::string& name) const;
    // A material kept elsewhere (the runtime's shared materials) that this scene uses by its name.
    void useMaterial(std::shared_ptr<Material> m);
    const std::vector<std::shared_ptr<Material>>& materials() const { return m_materials; }

    // Moves a root object and its whole subtree into `other` (survivors of loads), as a root
    // there, keeping its world placement.
    void moveSubtree(GameObject* root, Scene& other);

    // True once the Runtime has activated the scene (callbacks run from then on).
    bool live() const { return m_live; }

private:
    friend class GameObject;
    friend class Runtime;
    void unlink(GameObject* obj); // out of its parent's children or the roots
    std::string m_name;
    bool m_live = false;
    bool m_orderDirty = true; // the tree changed since order() was last brought up to date
    int m_buildIndex;
    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<GameObject*> m_roots;
    std::vector<std::shared_ptr<Material>> m_materials;
};

} // namespace engine
