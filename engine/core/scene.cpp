/*
 * Keeps a tree of objects as one flat owning list plus raw links: m_objects holds the objects,
 * while m_roots and each object's m_children say where they hang. Creating, unlinking and moving
 * objects set m_orderDirty, so that an order worked out earlier is known to be stale. Materials
 * are found by name. moveSubtree draws on all of this: it unlinks a root, hands over ownership of
 * the subtree, then gives the other scene the materials that the moved renderers use.
 */
#include "engine/core/scene.hpp"

#include <algorithm>

namespace engine {

Scene::Scene(std::string name, int buildIndex) : m_name(std::move(name)), m_buildIndex(buildIndex) {}

Scene::~Scene() = default;

GameObject& Scene::createObject(const std::string& name, GameObject* parent) {
    m_objects.push_back(std::make_unique<GameObject>(this, name));
    GameObject* o = m_objects.back().get();
    o->m_parent = parent;
    m_orderDirty = true;
    if (parent)
        parent->m_children.push_back(o);
    else
        m_roots.push_back(o);
    return *o;
}

std::vector<GameObject*> Scene::sceneOrder() const {
    std::vector<GameObject*> out;
    out.reserve(m_objects.size());
    // Explicit stack: deep trees must not exhaust the call stack.
    std::vector<GameObject*> stack(m_roots.rbegin(), m_roots.rend());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        out.push_back(o);
        // Pushed in reverse so that the first child is popped first: roots A and B, with A holding
        // A1 and A2, come out as A, A1, A2, B.
        for (auto it = o->m_children.rbegin(); it != o->m_children.rend(); ++it)
            stack.push_back(*it);
    }
    return out;
}

GameObject* Scene::find(const std::string& path) const {
    if (path.empty() || path[0] != '/') return nullptr;
    std::string rest = path.substr(1);
    size_t slash = rest.find('/');
    std::string head = slash == std::string::npos ? rest : rest.substr(0, slash);
    // Roots may share a name, so one that lacks the rest of the path does not end the search:
    // "/A/B/C" asks each root named A for "B/C" until one has it.
    for (GameObject* r : m_roots) {
        if (r->name() != head) continue;
        if (slash == std::string::npos) return r;
        if (GameObject* o = r->findChild(rest.substr(slash + 1))) return o;
    }
    return nullptr;
}

Material& Scene::material(const std::string& name) {
    if (Material* m = findMaterial(name)) return *m;
    m_materials.push_back(std::make_shared<Material>());
    m_materials.back()->name = name;
    return *m_materials.back();
}

void Scene::useMaterial(std::shared_ptr<Material> m) {
    if (!m) return;
    for (auto& own : m_materials)
        if (own->name == m->name) {
            // Takes over the old entry's slot, so findMaterial cannot return the replaced material
            // by this name.
            own = std::move(m);
            return;
        }
    m_materials.push_back(std::move(m));
}

Material* Scene::findMaterial(const std::string& name) const {
    for (auto& m : m_materials)
        if (m->name == name) return m.get();
    return nullptr;
}

void Scene::unlink(GameObject* obj) {
    m_orderDirty = true;
    if (obj->m_parent) {
        auto& ch = obj->m_parent->m_children;
        ch.erase(std::remove(ch.begin(), ch.end(), obj), ch.end());
    } else {
        m_roots.erase(std::remove(m_roots.begin(), m_roots.end(), obj), m_roots.end());
    }
}

void Scene::moveSubtree(GameObject* root, Scene& other) {
    if (root->m_scene != this || &other == this) return;
    // With no parent left, unlink below looks for the object in m_roots.
    if (root->m_parent) root->setParent(nullptr, true);
    unlink(root);
    std::vector<GameObject*> sub;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        sub.push_back(o);
        for (GameObject* c : o->m_children)
            stack.push_back(c);
    }
    for (GameObject* o : sub) {
        auto it = std::find_if(m_objects.begin(), m_objects.end(), [o](auto& p) { return p.get() == o; });
        if (it == m_objects.end()) continue;
        // Only the owning pointer moves. The object keeps its address, so the links inside the
        // subtree need no change.
        other.m_objects.push_back(std::move(*it));
        m_objects.erase(it);
        o->m_scene = &other;
    }
    other.m_roots.push_back(root);
    other.m_orderDirty = true;
    // Materials stay with this scene; a survivor's renderer keeps pointing at its old one only
    // while this scene lives, so give the other scene copies it owns. A shared material is the
    // runtime's and simply goes along.
    for (GameObject* o : sub)
        for (auto& c : o->components())
            if (auto* r = dynamic_cast<MeshRenderer*>(c.get()); r && r->material) {
                if (r->material->shared) {
                    // Handing on the same shared_ptr keeps the renderer's raw pointer good after
                    // this scene is gone.
                    for (auto& m : m_materials)
                        if (m.get() == r->material) other.useMaterial(m);
                    continue;
                }
                Material& m = other.material(r->material->name);
                m.colour = r->material->colour;
                m.texture = r->material->texture;
                r->material = &m;
            }
}

} // namespace engine
