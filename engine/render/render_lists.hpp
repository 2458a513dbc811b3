// What the renderer draws, kept up to date from the runtime's live notifications instead of a
// walk over every object each frame. Live mesh renderers are grouped into batches by mesh,
// material and shadow casting; each batch holds the world matrices of its instances, refreshed
// only for objects whose placement version moved. Cameras, particle emitters and mini-maps that
// are live are listed as well.
#pragma once

#include "engine/core/components.hpp"
#include "engine/core/runtime.hpp"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct RenderBatch {
    std::string mesh;
    Material* material = nullptr;
    bool castShadows = true;
    std::vector<MeshRenderer*> items;
    std::vector<float> matrices;    // 16 floats per item, column-major world matrices
    std::vector<uint64_t> versions; // placement version each matrix was taken at
    bool changed = true;            // matrices or membership changed (cleared by the user)
    uint64_t generation = 0;        // counts those changes
    uint64_t serial = 0;            // unique per batch, for the renderer's GPU buffers
    // Counted by refresh(): refreshes since the last change (capped), and how many it had
    // reached when that change came.
    int stillFrames = 0;
    int stillBeforeChange = 0;
    uint64_t countedGeneration = ~0ull; // generation refresh() last saw
};

class RenderLists : public System {
public:
    // Builds the lists from a scene (all its live components, plus the runtime's survivors).
    void rebuild(Scene& scene, const std::vector<GameObject*>& extraRoots = {});
    void clear();

    void sceneActivated(Scene& scene) override;
    void sceneUnloading(Scene& scene) override;
    void componentLive(Component& c, bool live, bool destroying) override;

    // Refreshes moved instances, regroups renderers whose mesh, material or shadow flag
    // changed and counts each batch's frames without a change. Call once per rendered frame.
    void refresh();

    const std::vector<RenderBatch>& batches() const { return m_batches; }
    std::vector<RenderBatch>& batches() { return m_batches; }
    size_t instanceCount() const { return m_where.size(); }
    // The live camera with the highest depth (the first listed on ties), or null.
    Camera* activeCamera() const;
    const std::vector<ParticleEmitter*>& emitters() const { return m_emitters; }
    MiniMap* miniMap() const { return m_miniMaps.empty() ? nullptr : m_miniMaps.front(); }

private:
    struct Slot {
        size_t batch;
        size_t index;
    };
    void add(MeshRenderer& r);
    void remove(MeshRenderer& r);
    size_t batchFor(const std::string& mesh, Material* material, bool shadows);
    void track(Component& c, bool live);

    std::vector<RenderBatch> m_batches;
    std::unordered_map<MeshRenderer*, Slot> m_where;
    std::vector<Camera*> m_cameras;
    std::vector<ParticleEmitter*> m_emitters;
    std::vector<MiniMap*> m_miniMaps;
    uint64_t m_nextSerial = 1;
};

} // namespace engine
