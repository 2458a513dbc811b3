#include "engine/render/render_assets.hpp"

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/render/texture_data.hpp"

#include <algorithm>
#include <cstddef>
#include <iostream>

namespace engine {

RenderAssets::~RenderAssets() {
    for (auto& [name, m] : m_meshes) release(m);
    for (auto& [serial, m] : m_merged) release(m.mesh);
    for (auto& [name, t] : m_textures)
        if (t.first) glDeleteTextures(1, &t.first);
}

void RenderAssets::release(GpuMesh& g) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
    g = {};
}

GpuMesh* RenderAssets::merged(const RenderBatch& b) {
    auto it = m_merged.find(b.serial);
    return it != m_merged.end() && it->second.generation == b.generation ? &it->second.mesh : nullptr;
}

namespace {

void uploadMesh(GLuint& vao, GLuint& vbo, GLuint& ibo, const std::vector<MeshVertex>& vertices,
                const std::vector<uint32_t>& indices) {
    if (!vao) glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    if (!vbo) glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(MeshVertex)), vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, px)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, u)));
    if (!ibo) glGenBuffers(1, &ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

// Batches at least this large, of meshes this small in all, are drawn from merged geometry.
constexpr size_t kMergeMinItems = 16;
constexpr size_t kMergeMaxVertices = 400000;

} // namespace

GpuMesh* RenderAssets::mesh(const std::string& name) {
    auto it = m_meshes.find(name);
    if (it != m_meshes.end()) return it->second.count ? &it->second : nullptr;
    GpuMesh& g = m_meshes[name];
    MeshData data;
    try {
        data = makeMesh(name);
    } catch (const std::exception& e) {
        warnOnce(std::string("renderer: ") + e.what() + ", not drawn");
        return nullptr;
    }
    uploadMesh(g.vao, g.vbo, g.ibo, data.vertices, data.indices);
    g.count = GLsizei(data.indices.size());
    m_meshData[name] = std::move(data);
    return &g;
}

void RenderAssets::updateMerged(const RenderLists& lists) {
    for (auto& [serial, m] : m_merged) m.used = false;
    for (const RenderBatch& b : lists.batches()) {
        // Planes tile their textures by their own size, which merging would lose.
        if (b.items.size() < kMergeMinItems || b.mesh == "plane" || !mesh(b.mesh)) continue;
        const MeshData& md = m_meshData[b.mesh];
        if (b.items.size() * md.vertices.size() > kMergeMaxVertices) continue;
        MergedBatch& m = m_merged[b.serial];
        m.used = true;
        if (b.generation != m.seenGeneration) {
            m.seenGeneration = b.generation;
            m.stillFrames = 0;
        } else {
            ++m.stillFrames;
        }
        // A batch that keeps changing (things moving every frame) stays instanced; one that has
        // settled is merged again.
        if (m.generation != b.generation && m.stillFrames >= 2) buildMerged(b, md, m);
    }
    for (auto it = m_merged.begin(); it != m_merged.end();) {
        if (!it->second.used) {
            release(it->second.mesh);
            it = m_merged.erase(it);
        } else {
            ++it;
        }
    }
}

void RenderAssets::buildMerged(const RenderBatch& b, const MeshData& md, MergedBatch& m) {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    vertices.reserve(b.items.size() * md.vertices.size());
    indices.reserve(b.items.size() * md.indices.size());
    for (size_t i = 0; i < b.items.size(); ++i) {
        const float* t = &b.matrices[i * 16];
        float s2[3];
        for (int c = 0; c < 3; ++c)
            s2[c] = std::max(1e-10f, t[c * 4] * t[c * 4] + t[c * 4 + 1] * t[c * 4 + 1] + t[c * 4 + 2] * t[c * 4 + 2]);
        uint32_t base = uint32_t(vertices.size());
        for (const MeshVertex& v : md.vertices) {
            MeshVertex w = v;
            w.px = t[0] * v.px + t[4] * v.py + t[8] * v.pz + t[12];
            w.py = t[1] * v.px + t[5] * v.py + t[9] * v.pz + t[13];
            w.pz = t[2] * v.px + t[6] * v.py + t[10] * v.pz + t[14];
            // Inverse-transpose of rotation * scale, as the vertex shader does.
            float nx = v.nx / s2[0], ny = v.ny / s2[1], nz = v.nz / s2[2];
            w.nx = t[0] * nx + t[4] * ny + t[8] * nz;
            w.ny = t[1] * nx + t[5] * ny + t[9] * nz;
            w.nz = t[2] * nx + t[6] * ny + t[10] * nz;
            vertices.push_back(w);
        }
        for (uint32_t idx : md.indices) indices.push_back(base + idx);
    }
    uploadMesh(m.mesh.vao, m.mesh.vbo, m.mesh.ibo, vertices, indices);
    m.mesh.count = GLsizei(indices.size());
    m.generation = b.generation;
}

GLuint RenderAssets::texture(const std::string& name, float& tile) {
    auto it = m_textures.find(name);
    if (it != m_textures.end()) {
        tile = it->second.second;
        return it->second.first;
    }
    TextureData data;
    GLuint id = 0;
    try {
        data = makeTexture(name);
    } catch (const std::exception& e) {
        warnOnce(std::string("renderer: ") + e.what() + ", drawn without it");
        m_textures[name] = {0, 0};
        tile = 0;
        return 0;
    }
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, data.size, data.size, 0, GL_RGBA, GL_UNSIGNED_BYTE, data.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    m_textures[name] = {id, data.tileMetres};
    tile = data.tileMetres;
    return id;
}

void RenderAssets::warnOnce(const std::string& text) {
    if (!m_warned.insert(text).second) return;
    if (Runtime::exists()) Runtime::current().log().warning(text);
    else std::cerr << "warning: " << text << "\n";
}

} // namespace engine
