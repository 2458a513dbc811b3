/*
 * Groups live mesh renderers into batches that share mesh, material and shadow flag, and keeps
 * plain lists of live cameras, emitters and mini maps. Components come in through componentLive,
 * singly or from the tree walk in rebuild, and m_where remembers the batch and slot of a renderer.
 * Within a batch, items, versions and matrices (16 floats a copy) run in step. Once a frame
 * refresh picks up moved or altered renderers and then counts still frames, which
 * RenderAssets::updateMerged reads to decide on merging.
 */
#include "engine/render/render_lists.hpp"

#include <algorithm>
#include <cstring>
#include <functional>

namespace engine {
namespace {

// Adding twice or removing what is not there does nothing, so repeated notices are harmless.
template <class T> void listed(std::vector<T*>& list, T* item, bool on) {
    auto it = std::find(list.begin(), list.end(), item);
    if (on && it == list.end()) list.push_back(item);
    if (!on && it != list.end()) list.erase(it);
}

// A destroyed object ends the walk for its whole subtree.
void walk(GameObject& obj, const std::function<void(Component&)>& fn) {
    if (obj.destroyed()) return;
    for (auto& c : obj.components())
        fn(*c);
    for (GameObject* child : obj.children())
        walk(*child, fn);
}

} // namespace

void RenderLists::clear() {
    m_batches.clear();
    m_where.clear();
    m_cameras.clear();
    m_emitters.clear();
    m_miniMaps.clear();
}

void RenderLists::rebuild(Scene& scene, const std::vector<GameObject*>& extraRoots) {
    clear();
    auto visit = [this](Component& c) {
        if (c.live()) componentLive(c, true, false);
    };
    for (GameObject* root : scene.roots())
        walk(*root, visit);
    // Extra roots that belong to this scene are left to the walk above.
    for (GameObject* root : extraRoots)
        if (root && root->scene() != &scene) walk(*root, visit);
}

void RenderLists::sceneActivated(Scene& scene) {
    std::vector<GameObject*> extra;
    if (Runtime::exists()) extra = Runtime::current().survivors();
    rebuild(scene, extra);
}

void RenderLists::sceneUnloading(Scene&) {
    clear();
}

void RenderLists::componentLive(Component& c, bool live, bool destroying) {
    bool on = live && !destroying;
    if (auto* r = dynamic_cast<MeshRenderer*>(&c)) {
        if (on)
            add(*r);
        else
            remove(*r);
        return;
    }
    track(c, on);
}

void RenderLists::track(Component& c, bool on) {
    if (auto* cam = dynamic_cast<Camera*>(&c))
        listed(m_cameras, cam, on);
    else if (auto* e = dynamic_cast<ParticleEmitter*>(&c))
        listed(m_emitters, e, on);
    else if (auto* m = dynamic_cast<MiniMap*>(&c))
        listed(m_miniMaps, m, on);
}

size_t RenderLists::batchFor(const std::string& mesh, Material* material, bool shadows) {
    for (size_t i = 0; i < m_batches.size(); ++i) {
        auto& b = m_batches[i];
        if (b.material == material && b.castShadows == shadows && b.mesh == mesh) return i;
    }
    RenderBatch b;
    b.mesh = mesh;
    b.material = material;
    b.castShadows = shadows;
    // clear() does not reset the counter, so a batch made after a rebuild cannot match merged
    // geometry kept under an older serial.
    b.serial = m_nextSerial++;
    m_batches.push_back(std::move(b));
    return m_batches.size() - 1;
}

void RenderLists::add(MeshRenderer& r) {
    if (m_where.count(&r)) return;
    size_t bi = batchFor(r.mesh, r.material, r.castShadows);
    auto& b = m_batches[bi];
    m_where[&r] = {bi, b.items.size()};
    b.items.push_back(&r);
    Mat4 m = r.owner().worldMatrix();
    b.matrices.insert(b.matrices.end(), m.m, m.m + 16);
    b.versions.push_back(r.owner().placementVersion());
    b.changed = true;
    ++b.generation;
}

// Fills the gap with the last copy, so removal moves one item at most but changes the order:
// taking slot 1 out of 5 puts item 4 there, its matrix going from float 64 to 16.
void RenderLists::remove(MeshRenderer& r) {
    auto it = m_where.find(&r);
    if (it == m_where.end()) return;
    Slot s = it->second;
    m_where.erase(it);
    auto& b = m_batches[s.batch];
    size_t last = b.items.size() - 1;
    if (s.index != last) {
        // Move the last instance into the gap.
        b.items[s.index] = b.items[last];
        b.versions[s.index] = b.versions[last];
        std::memcpy(&b.matrices[s.index * 16], &b.matrices[last * 16], 16 * sizeof(float));
        m_where[b.items[s.index]].index = s.index;
    }
    b.items.pop_back();
    b.versions.pop_back();
    b.matrices.resize(b.matrices.size() - 16);
    b.changed = true;
    ++b.generation;
}

void RenderLists::refresh() {
    // Regrouping waits until the loop is over, since remove and add change the arrays being walked
    // and may reallocate m_batches.
    std::vector<MeshRenderer*> regroup;
    for (auto& b : m_batches) {
        for (size_t i = 0; i < b.items.size(); ++i) {
            MeshRenderer* r = b.items[i];
            if (r->material != b.material || r->castShadows != b.castShadows || r->mesh != b.mesh) {
                regroup.push_back(r);
                continue;
            }
            uint64_t v = r->owner().placementVersion();
            if (v != b.versions[i]) {
                Mat4 m = r->owner().worldMatrix();
                std::memcpy(&b.matrices[i * 16], m.m, 16 * sizeof(float));
                b.versions[i] = v;
                b.changed = true;
                ++b.generation;
            }
        }
    }
    for (MeshRenderer* r : regroup) {
        // Finds the old batch through m_where, as the renderer's own fields already name the new
        // one.
        remove(*r);
        add(*r);
    }
    for (auto& b : m_batches) {
        // After 6 still frames a change gives stillBeforeChange 6 and stillFrames 0; another
        // change on the next frame gives 0 and 0, which no longer counts as settled.
        if (b.generation != b.countedGeneration) {
            b.countedGeneration = b.generation;
            b.stillBeforeChange = b.stillFrames;
            b.stillFrames = 0;
        } else if (b.stillFrames < 1000) {
            ++b.stillFrames;
        }
    }
}

Camera* RenderLists::activeCamera() const {
    Camera* best = nullptr;
    // On equal depth the camera listed first wins; with none listed the result is null.
    for (Camera* c : m_cameras)
        if (!best || c->depth > best->depth) best = c;
    return best;
}

} // namespace engine
