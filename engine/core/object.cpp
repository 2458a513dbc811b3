/*
 * Runs the object tree: each object stores its placement relative to its parent, and world values
 * are worked out by walking up the chain. Placement changes stamp the object from one shared
 * clock, which tells worldMatrix whether its cached matrix is stale. Changes to activity, enabled
 * state or components reach the runtime through liveImpl and sync, and only while the object's
 * scene is live.
 */
#include "engine/core/object.hpp"

#include "engine/core/runtime_internal.hpp"
#include "engine/core/scene.hpp"

#include <algorithm>

namespace engine {

namespace {
// One counter for every placement change, so that the newest version along a parent chain
// grows whenever anything on it moves or the chain itself changes.
uint64_t g_placementClock = 0;

void collectSubtree(GameObject* o, std::vector<GameObject*>& out) {
    out.push_back(o);
    for (GameObject* c : o->children())
        collectSubtree(c, out);
}
} // namespace

Runtime::Impl* liveImpl(const GameObject& obj) {
    if (!obj.scene() || !obj.scene()->live() || !Runtime::exists()) return nullptr;
    return &Runtime::current().impl();
}

// ---- Component ------------------------------------------------------------------------------

void Component::setEnabled(bool on) {
    if (m_enabled == on) return;
    m_enabled = on;
    onEnabledChanged(on);
    if (!m_owner) return;
    if (Runtime::Impl* impl = liveImpl(*m_owner)) impl->sync(*this);
}

bool Component::live() const {
    return m_enabled && m_owner && m_owner->activeInHierarchy();
}

// Made on first request and then shared, so callers can test for expiry without owning the
// component. A destroyed owner yields an already expired pointer.
std::weak_ptr<const void> Component::lifetime() const {
    if (m_owner && m_owner->destroyed()) return {};
    if (!m_life) m_life = std::make_shared<const char>('\0');
    return m_life;
}

// ---- GameObject -----------------------------------------------------------------------------

GameObject::GameObject(Scene* scene, std::string name) : m_scene(scene), m_name(std::move(name)) {
    m_placementVersion = ++g_placementClock;
}

GameObject::~GameObject() = default;

std::string GameObject::path() const {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = this; o; o = o->m_parent)
        chain.push_back(o);
    std::string p;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        p += "/" + (*it)->m_name;
    return p;
}

void GameObject::setActive(bool on) {
    if (m_activeSelf == on) return;
    bool was = activeInHierarchy();
    m_activeSelf = on;
    propagateVisibility(was);
}

void GameObject::propagateVisibility(bool wasVisible) {
    if (activeInHierarchy() == wasVisible) return;
    Runtime::Impl* impl = liveImpl(*this);
    if (!impl) return;
    std::vector<GameObject*> sub;
    // The whole subtree is listed before the first sync, so callbacks that rearrange the tree do
    // not disturb this walk.
    collectSubtree(this, sub);
    for (GameObject* o : sub) {
        // Callbacks may add components: index, not iterators.
        for (size_t i = 0; i < o->m_components.size(); ++i)
            impl->sync(*o->m_components[i]);
    }
}

GameObject* GameObject::findChild(const std::string& name) const {
    // "A/B" walks down several levels.
    size_t slash = name.find('/');
    std::string head = slash == std::string::npos ? name : name.substr(0, slash);
    for (GameObject* c : m_children) {
        if (c->m_name != head) continue;
        if (slash == std::string::npos) return c;
        // A miss goes on to the next child of the same name: with two children "A", "A/B" can
        // still find B under the second.
        if (GameObject* r = c->findChild(name.substr(slash + 1))) return r;
    }
    return nullptr;
}

void GameObject::detach() {
    if (m_scene) m_scene->unlink(this);
    m_parent = nullptr;
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
    if (parent == m_parent || parent == this || m_destroyed) return;
    for (GameObject* p = parent; p; p = p->m_parent)
        if (p == this) return; // would make a cycle
    // World values must be read before detach, while the old parent still counts.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    bool was = activeInHierarchy();
    detach();
    m_parent = parent;
    if (parent)
        parent->m_children.push_back(this);
    else if (m_scene)
        m_scene->m_roots.push_back(this);
    if (m_scene) m_scene->m_orderDirty = true;
    if (keepWorld) {
        // Local scale is world scale divided by the parent's: 6 under a parent of 2 becomes 3. A
        // zero parent scale cannot be divided out, so the world value is stored.
        Vec3 ps = parent ? parent->lossyScale() : Vec3{1, 1, 1};
        m_local.scale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                         ps.z != 0 ? ws.z / ps.z : ws.z};
        touchPlacement();
        setPosition(wp);
        setRotation(wr);
    }
    // Needed without keepWorld too: the local values stay, but the new chain gives another world
    // matrix.
    touchPlacement();
    propagateVisibility(was);
}

void GameObject::touchPlacement() {
    m_placementVersion = ++g_placementClock;
}

// Each stamp is larger than all earlier ones, so the maximum rises when any ancestor moves, and
// descendants need no visit. An object stamped 5 under a parent stamped 9 reports 9.
uint64_t GameObject::placementVersion() const {
    uint64_t v = m_placementVersion;
    for (const GameObject* p = m_parent; p; p = p->m_parent)
        v = std::max(v, p->m_placementVersion);
    return v;
}

void GameObject::setLocal(const Transform& t) {
    m_local = t;
    touchPlacement();
}
void GameObject::setLocalPosition(const Vec3& p) {
    m_local.position = p;
    touchPlacement();
}
void GameObject::setLocalRotation(const Quat& r) {
    m_local.rotation = r;
    touchPlacement();
}
void GameObject::setLocalScale(const Vec3& s) {
    m_local.scale = s;
    touchPlacement();
}

Mat4 GameObject::worldMatrix() const {
    uint64_t v = placementVersion();
    if (v != m_cachedVersion) {
        Mat4 local = Mat4::trs(m_local.position, m_local.rotation, m_local.scale);
        m_cachedWorld = m_parent ? m_parent->worldMatrix() * local : local;
        m_cachedVersion = v;
    }
    return m_cachedWorld;
}

Vec3 GameObject::position() const {
    Mat4 w = worldMatrix();
    return {w.m[12], w.m[13], w.m[14]};
}

// Multiplies quaternions up to the root instead of reading worldMatrix, where scale is mixed into
// the axes.
Quat GameObject::rotation() const {
    Quat r = m_local.rotation;
    for (const GameObject* p = m_parent; p; p = p->m_parent)
        r = p->m_local.rotation * r;
    return r.normalized();
}

// Multiplies axis by axis and ignores rotation, so it is only approximate for a rotated child
// under a non-uniform scale.
Vec3 GameObject::lossyScale() const {
    Vec3 s = m_local.scale;
    for (const GameObject* p = m_parent; p; p = p->m_parent)
        s = mul(p->m_local.scale, s);
    return s;
}

void GameObject::setPosition(const Vec3& p) {
    m_local.position = m_parent ? m_parent->worldMatrix().inverse().transformPoint(p) : p;
    touchPlacement();
}

void GameObject::setRotation(const Quat& r) {
    // World is parent * local, so local is the parent's inverse times world, and for a unit
    // quaternion the conjugate is the inverse. Parent yaw 30 and requested yaw 90 give local yaw
    // 60.
    m_local.rotation = m_parent ? (m_parent->rotation().conjugate() * r).normalized() : r;
    touchPlacement();
}

void GameObject::lookAt(const Vec3& worldPoint, const Vec3& up) {
    Vec3 d = worldPoint - position();
    if (length(d) == 0) return;
    setRotation(Quat::lookRotation(d, up));
}

// c must not be null. The returned reference survives growth of m_components, because the vector
// holds pointers.
Component& GameObject::addComponent(std::unique_ptr<Component> c) {
    c->m_owner = this;
    Component& ref = *c;
    m_components.push_back(std::move(c));
    if (Runtime::Impl* impl = liveImpl(*this)) impl->sync(ref);
    return ref;
}

// Numbers are refreshed on demand: a live scene leaves this to the runtime, and another scene is
// renumbered from 0 only when its order is marked dirty.
uint32_t GameObject::order() const {
    if (Runtime::Impl* impl = liveImpl(*this)) {
        impl->refreshOrder();
    } else if (m_scene && m_scene->m_orderDirty) {
        uint32_t i = 0;
        for (GameObject* o : m_scene->sceneOrder())
            o->m_order = i++;
        m_scene->m_orderDirty = false;
    }
    return m_order;
}

// In a live scene the runtime is told at once; otherwise only the flag is set.
void GameObject::markSurviveLoads() {
    if (Runtime::exists() && m_scene && m_scene->live())
        Runtime::current().markSurvivor(*this);
    else
        m_surviveLoads = true;
}

} // namespace engine
