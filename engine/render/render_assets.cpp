#include "engine/render/render_assets.hpp"

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/render/hidden_faces.hpp"
#include "engine/render/texture_data.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iostream>

namespace engine {

RenderAssets::~RenderAssets() {
    for (auto& [name, m] : m_meshes)
        release(m);
    for (auto& [serial, m] : m_merged)
        release(m.mesh);
    for (auto& [name, t] : m_textures)
        if (t.first) glDeleteTextures(1, &t.first);
}

void RenderAssets::release(GpuMesh& g) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
    g = {};
}

void RenderAssets::release(MergedMesh& m) {
    for (MergedChunk& c : m.chunks)
        release(c.mesh);
    m.chunks.clear();
}

PackedVertex packVertex(const MeshVertex& v) {
    PackedVertex p{v.px, v.py, v.pz, 0, 0, 0};
    const float l = std::sqrt(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz);
    const float n[3] = {l > 0 ? v.nx / l : 0, l > 0 ? v.ny / l : 1, l > 0 ? v.nz / l : 0};
    for (int k = 0; k < 3; ++k) {
        const int q = int(std::lround(std::clamp(n[k], -1.0f, 1.0f) * 511.0f));
        p.normal |= (uint32_t(q) & 0x3FFu) << (10 * k);
    }
    auto unit = [](float x) { return uint16_t(std::lround(std::clamp(x, 0.0f, 1.0f) * 65535.0f)); };
    p.u = unit(v.u);
    p.v = unit(v.v);
    return p;
}

const MergedMesh* RenderAssets::merged(const RenderBatch& b) {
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
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, px)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, u)));
    if (!ibo) glGenBuffers(1, &ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void uploadPacked(GpuMesh& g, const std::vector<PackedVertex>& vertices,
                  const std::vector<uint32_t>& indices) {
    if (!g.vao) glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    if (!g.vbo) glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(PackedVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex),
                          reinterpret_cast<void*>(offsetof(PackedVertex, px)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, sizeof(PackedVertex),
                          reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_UNSIGNED_SHORT, GL_TRUE, sizeof(PackedVertex),
                          reinterpret_cast<void*>(offsetof(PackedVertex, u)));
    if (!g.ibo) glGenBuffers(1, &g.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    g.count = GLsizei(indices.size());
}

// Batches at least this large, of meshes this small in all, are drawn from merged geometry.
constexpr size_t kMergeMinItems = 16;
constexpr size_t kMergeMaxVertices = 400000;
// Frames without a change after which a batch's next change is merged again at once.
constexpr int kSettledFrames = 4;
// A change that touches at most this many squares is merged again at once (crop being sprayed or
// cut piece by piece stays merged).
constexpr size_t kQuickSquares = 3;
// Side of the ground squares merged copies are grouped by, metres.
constexpr float kChunkSize = 12;
// Neighbouring boxes at most this far apart hide the faces they turn to each other, metres.
constexpr float kCoveredGap = 0.15f;

struct FaceGroups {
    std::vector<uint32_t> indices[kFaceGroups];
    float plane[kFaceGroups];
    FaceGroups() { clear(); }
    void clear() {
        for (int g = 0; g < kFaceGroups; ++g) {
            indices[g].clear();
            // Positive groups keep the nearest (lowest) plane, negative ones the highest.
            plane[g] = (g % 2) ? 1e30f : -1e30f;
        }
    }
};

// The facing group of the triangle a, b, c and the coordinate of its plane along that axis.
int faceGroup(const PackedVertex& a, const PackedVertex& b, const PackedVertex& c, float& plane) {
    const float p[3][3] = {{a.px, a.py, a.pz}, {b.px, b.py, b.pz}, {c.px, c.py, c.pz}};
    float u[3], v[3];
    for (int k = 0; k < 3; ++k) {
        u[k] = p[1][k] - p[0][k];
        v[k] = p[2][k] - p[0][k];
    }
    const float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    for (int axis = 0; axis < 3; ++axis) {
        const int o1 = (axis + 1) % 3, o2 = (axis + 2) % 3;
        if (n[axis] == 0 || n[o1] != 0 || n[o2] != 0) continue;
        if (p[0][axis] != p[1][axis] || p[0][axis] != p[2][axis]) continue;
        plane = p[0][axis];
        return 1 + axis * 2 + (n[axis] < 0);
    }
    return 0;
}

// Appends the mesh placed by the column-major matrix t, leaving out faces that lie on the ground
// looking down and the axis faces named by `drop` (kFacePlusX...).
void appendPlaced(const MeshData& md, const float* t, std::vector<PackedVertex>& vertices, FaceGroups& groups,
                  uint8_t drop = 0) {
    float s2[3];
    for (int c = 0; c < 3; ++c)
        s2[c] =
            std::max(1e-10f, t[c * 4] * t[c * 4] + t[c * 4 + 1] * t[c * 4 + 1] + t[c * 4 + 2] * t[c * 4 + 2]);
    const uint32_t base = uint32_t(vertices.size());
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
        vertices.push_back(packVertex(w));
    }
    constexpr float kGround = 0.02f;
    for (size_t i = 0; i + 2 < md.indices.size(); i += 3) {
        const PackedVertex& a = vertices[base + md.indices[i]];
        const PackedVertex& b = vertices[base + md.indices[i + 1]];
        const PackedVertex& c = vertices[base + md.indices[i + 2]];
        if (a.py <= kGround && b.py <= kGround && c.py <= kGround) {
            float ux = b.px - a.px, uy = b.py - a.py, uz = b.pz - a.pz;
            float vx = c.px - a.px, vy = c.py - a.py, vz = c.pz - a.pz;
            float nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
            if (ny < 0 && ny * ny >= 0.81f * (nx * nx + ny * ny + nz * nz)) continue;
        }
        float plane = 0;
        const int g = faceGroup(a, b, c, plane);
        if (g > 0 && (drop >> (g - 1)) & 1) continue;
        if (g > 0)
            groups.plane[g] = (g % 2) ? std::min(groups.plane[g], plane) : std::max(groups.plane[g], plane);
        for (int k = 0; k < 3; ++k)
            groups.indices[g].push_back(base + md.indices[i + k]);
    }
}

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

GpuMesh* RenderAssets::coarseMesh(const std::string& name) {
    auto it = m_coarse.find(name);
    if (it != m_coarse.end()) return it->second;
    GpuMesh*& out = m_coarse[name];
    GpuMesh* full = mesh(name);
    if (!full) return out = nullptr;
    MeshData data = makeCoarseMesh(name);
    if (data.vertices.size() >= m_meshData[name].vertices.size()) return out = full;
    GpuMesh& g = m_meshes[name + ":coarse"];
    uploadMesh(g.vao, g.vbo, g.ibo, data.vertices, data.indices);
    g.count = GLsizei(data.indices.size());
    m_coarseData[name] = std::move(data);
    return out = &g;
}

void RenderAssets::updateMerged(const RenderLists& lists) {
    for (auto& [serial, m] : m_merged)
        m.used = false;
    for (const RenderBatch& b : lists.batches()) {
        // Planes tile their textures by their own size, which merging would lose.
        if (b.items.size() < kMergeMinItems || b.mesh == "plane" || !mesh(b.mesh)) continue;
        const MeshData& md = m_meshData[b.mesh];
        if (b.items.size() * md.vertices.size() > kMergeMaxVertices) continue;
        MergedBatch& m = m_merged[b.serial];
        m.used = true;
        // A change after a settled spell (a piece of crop cut, a bale loaded), or one that
        // touches a few squares of ground only (crop sprayed or cut as the tractor goes), is
        // merged again at once; a batch that keeps changing all over (things moving every frame)
        // stays instanced until it has settled for two frames.
        if (m.generation == b.generation) continue;
        const bool settled =
            b.stillFrames >= 2 || (b.stillFrames == 0 && b.stillBeforeChange >= kSettledFrames);
        if (settled || !m.mesh.chunks.empty()) buildMerged(b, md, m, !settled);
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

bool RenderAssets::buildMerged(const RenderBatch& b, const MeshData& md, MergedBatch& m, bool onlyIfFew) {
    coarseMesh(b.mesh);
    auto coarseIt = m_coarseData.find(b.mesh);
    auto middleIt = m_middleData.find(b.mesh);
    if (middleIt == m_middleData.end()) middleIt = m_middleData.emplace(b.mesh, makeMiddleMesh(b.mesh)).first;
    // Boxes have no coarse stand-in: their middle and far levels leave out the faces a neighbour
    // covers (see hidden_faces.hpp). Other meshes without a stand-in repeat the level before.
    std::vector<uint8_t> covered;
    if (b.mesh == "box") {
        covered = coveredBoxFaces(b.matrices.data(), b.items.size(), kCoveredGap);
        if (std::all_of(covered.begin(), covered.end(), [](uint8_t f) { return f == 0; })) covered.clear();
    }
    const MiddleLevel middle = !covered.empty()                    ? MiddleLevel::CoveredFaces
                               : !middleIt->second.indices.empty() ? MiddleLevel::MiddleMesh
                                                                   : MiddleLevel::None;
    // Each level's source mesh, or null where it repeats the level before.
    const MeshData* source[kDetailLevels] = {&md, nullptr, nullptr};
    if (middle != MiddleLevel::None) source[1] = middle == MiddleLevel::MiddleMesh ? &middleIt->second : &md;
    if (covered.empty() && coarseIt != m_coarseData.end()) source[2] = &coarseIt->second;
    // Group the copies by the square of ground they stand on.
    std::map<std::pair<int, int>, std::vector<size_t>> cells;
    for (size_t i = 0; i < b.items.size(); ++i) {
        const float* t = &b.matrices[i * 16];
        cells[{int(std::floor(t[12] / kChunkSize)), int(std::floor(t[14] / kChunkSize))}].push_back(i);
    }
    // The squares built before, by square; those whose copies are the same are kept.
    std::map<std::pair<int, int>, MergedChunk*> before;
    if (m.mesh.middle == middle)
        for (MergedChunk& c : m.mesh.chunks)
            before[c.cell] = &c;
    auto same = [&](const MergedChunk& c, const std::vector<size_t>& items) {
        if (c.sources.size() != items.size()) return false;
        for (size_t k = 0; k < items.size(); ++k) {
            const size_t i = items[k];
            if (c.sources[k] != b.items[i] || (!covered.empty() && c.covered[k] != covered[i]) ||
                std::memcmp(&c.matrices[k * 16], &b.matrices[i * 16], 16 * sizeof(float)) != 0)
                return false;
        }
        return true;
    };
    std::vector<MergedChunk*> kept(cells.size(), nullptr);
    size_t changed = 0, ci = 0;
    for (const auto& [cell, items] : cells) {
        auto it = before.find(cell);
        if (it != before.end() && same(*it->second, items))
            kept[ci] = it->second;
        else
            ++changed;
        ++ci;
    }
    for (const auto& [cell, c] : before)
        if (!cells.count(cell)) ++changed; // a square emptied
    if (onlyIfFew && changed > kQuickSquares) return false;

    std::vector<MergedChunk> chunks(cells.size());
    std::vector<PackedVertex> vertices;
    std::vector<uint32_t> indices;
    FaceGroups groups;
    ci = 0;
    for (const auto& [cell, items] : cells) {
        MergedChunk& chunk = chunks[ci];
        if (MergedChunk* old = kept[ci++]) {
            chunk = std::move(*old);
            old->mesh = {}; // now the new square's
            continue;
        }
        chunk.cell = cell;
        chunk.items = long(items.size());
        chunk.sources.clear();
        chunk.matrices.clear();
        chunk.covered.clear();
        for (size_t i : items) {
            chunk.sources.push_back(b.items[i]);
            chunk.matrices.insert(chunk.matrices.end(), &b.matrices[i * 16], &b.matrices[i * 16] + 16);
            if (!covered.empty()) chunk.covered.push_back(covered[i]);
        }
        vertices.clear();
        indices.clear();
        for (int level = 0; level < kDetailLevels; ++level) {
            if (!source[level]) {
                // The level before, again.
                chunk.first[level] = chunk.first[level - 1];
                chunk.count[level] = chunk.count[level - 1];
                for (int g = 0; g < kFaceGroups; ++g) {
                    chunk.groupFirst[level][g] = chunk.groupFirst[level - 1][g];
                    chunk.groupCount[level][g] = chunk.groupCount[level - 1][g];
                    chunk.facePlane[level][g] = chunk.facePlane[level - 1][g];
                }
                continue;
            }
            chunk.first[level] = GLsizei(indices.size());
            groups.clear();
            const bool dropCovered = level > 0 && !covered.empty();
            for (size_t i : items)
                appendPlaced(*source[level], &b.matrices[i * 16], vertices, groups,
                             dropCovered ? covered[i] : 0);
            for (int g = 0; g < kFaceGroups; ++g) {
                chunk.groupFirst[level][g] = GLsizei(indices.size());
                chunk.groupCount[level][g] = GLsizei(groups.indices[g].size());
                chunk.facePlane[level][g] = groups.plane[g];
                indices.insert(indices.end(), groups.indices[g].begin(), groups.indices[g].end());
            }
            chunk.count[level] = GLsizei(indices.size()) - chunk.first[level];
            if (level > 0) continue;
            float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
            for (const PackedVertex& v : vertices) {
                const float p[3] = {v.px, v.py, v.pz};
                for (int k = 0; k < 3; ++k) {
                    lo[k] = std::min(lo[k], p[k]);
                    hi[k] = std::max(hi[k], p[k]);
                }
            }
            float r2 = 0;
            for (int k = 0; k < 3; ++k) {
                chunk.centre[k] = (lo[k] + hi[k]) / 2;
                r2 += (hi[k] - lo[k]) * (hi[k] - lo[k]) / 4;
            }
            chunk.radius = std::sqrt(r2);
        }
        // The buffers of the square built before, where there was one, are filled anew.
        auto it = before.find(cell);
        if (it != before.end() && it->second->mesh.vao) {
            chunk.mesh = it->second->mesh;
            it->second->mesh = {};
        }
        uploadPacked(chunk.mesh, vertices, indices);
    }
    for (MergedChunk& c : m.mesh.chunks)
        if (c.mesh.vao) release(c.mesh); // squares gone, or built anew without their buffers
    m.mesh.chunks = std::move(chunks);
    m.mesh.middle = middle;
    m.generation = b.generation;
    return true;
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
    // The smaller levels are averaged here, not by glGenerateMipmap: the software driver would
    // build and compile a drawing program for it first, which costs more at start-up than the
    // averaging itself.
    std::vector<uint8_t> level = std::move(data.rgba), next;
    for (int size = data.size, mip = 0; size >= 1; size /= 2, ++mip) {
        glTexImage2D(GL_TEXTURE_2D, mip, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
        if (size == 1) break;
        const int half = size / 2;
        next.assign(size_t(half) * size_t(half) * 4, 0);
        for (int y = 0; y < half; ++y)
            for (int x = 0; x < half; ++x)
                for (int c = 0; c < 4; ++c) {
                    auto at = [&](int dx, int dy) {
                        return int(level[(size_t(2 * y + dy) * size_t(size) + size_t(2 * x + dx)) * 4 + c]);
                    };
                    next[(size_t(y) * half + x) * 4 + c] =
                        uint8_t((at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1) + 2) / 4);
                }
        level.swap(next);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    m_textures[name] = {id, data.tileMetres};
    tile = data.tileMetres;
    return id;
}

void RenderAssets::warnOnce(const std::string& text) {
    if (!m_warned.insert(text).second) return;
    if (Runtime::exists())
        Runtime::current().log().warning(text);
    else
        std::cerr << "warning: " << text << "\n";
}

} // namespace engine
