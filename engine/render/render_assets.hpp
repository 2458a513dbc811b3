// The GPU side of what the renderer draws with: primitive meshes, procedural textures, and merged
// geometry for large still batches (many copies of a small mesh pre-placed in world space as one
// mesh: the software rasteriser here pays per instance, far more than per vertex). Needs the GL
// context current while it lives.
#pragma once

#include "engine/render/gl.hpp"
#include "engine/render/mesh_data.hpp"
#include "engine/render/render_lists.hpp"

#include <map>
#include <set>
#include <string>
#include <unordered_map>

namespace engine {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0; // indices
};

// The copies of a merged batch that stand in one square of the ground, drawn and culled
// together: their geometry at each level of detail in buffers of their own, the index ranges of
// each level and a sphere holding them. A change of the batch builds again only the squares
// whose copies changed.
// Within each level a square's triangles are sorted by the way they face: first those facing no
// axis exactly, then those facing +x, -x, +y, -y, +z, -z. A whole group of axis faces that the
// eye sees from behind is skipped (a field of unturned crop blocks shows at most three sides).
constexpr int kFaceGroups = 7;
// Levels of detail of merged geometry: the full mesh, the middle stand-in, the far one.
constexpr int kDetailLevels = 3;
struct MergedChunk {
    GpuMesh mesh;
    GLsizei first[kDetailLevels] = {}, count[kDetailLevels] = {};
    GLsizei groupFirst[kDetailLevels][kFaceGroups] = {}; // start of each facing group in the index buffer
    GLsizei groupCount[kDetailLevels][kFaceGroups] = {};
    // Group g > 0 faces axis (g - 1) / 2, positive if g is odd; its faces all lie at or beyond
    // `facePlane` along that direction: the eye sees none of them while it is not beyond.
    float facePlane[kDetailLevels][kFaceGroups] = {};
    float centre[3] = {0, 0, 0};
    float radius = 0;
    long items = 0; // copies in it
    // What it was built from: the square, its copies, their matrices and covered box faces.
    std::pair<int, int> cell;
    std::vector<const void*> sources;
    std::vector<float> matrices;
    std::vector<uint8_t> covered;
};

// How the levels of a merged mesh differ. A level that has nothing of its own repeats the index
// ranges of the one before it, so choosing it costs nothing.
enum class MiddleLevel {
    None,         // the middle level is the full mesh
    CoveredFaces, // the full mesh less the box faces that neighbours cover (the far level too)
    MiddleMesh,   // makeMiddleMesh's stand-in
};

struct MergedMesh {
    std::vector<MergedChunk> chunks;
    MiddleLevel middle = MiddleLevel::None;
};

// Merged geometry is stored compactly: world position, the normal packed in 10-bit parts, the
// texture coordinates (0 to 1 on every primitive) in 16 bits each.
struct PackedVertex {
    float px, py, pz;
    uint32_t normal; // GL_INT_2_10_10_10_REV
    uint16_t u, v;
};
PackedVertex packVertex(const MeshVertex& v);

class RenderAssets {
public:
    RenderAssets() = default;
    ~RenderAssets();
    RenderAssets(const RenderAssets&) = delete;
    RenderAssets& operator=(const RenderAssets&) = delete;

    // The primitive called `name`, uploaded on first use; null (warned once) when unknown.
    GpuMesh* mesh(const std::string& name);
    // Its coarse stand-in (makeCoarseMesh), or the mesh itself where that is already simple.
    GpuMesh* coarseMesh(const std::string& name);
    // The texture called `name` and its tiling (TextureData::tileMetres); 0 (warned once) when
    // unknown.
    GLuint texture(const std::string& name, float& tile);

    // Once per frame, after RenderLists::refresh(): merges batches of 16 or more copies that have stayed
    // unchanged for two frames, or that change after four frames without a change, or whose change
    // touches at most kQuickSquares squares of ground (those merged again at once); drops merged
    // geometry of batches gone.
    void updateMerged(const RenderLists& lists);
    // The batch's merged geometry if it is current, else null (draw it instanced). Faces that
    // lie on the ground (y = 0) looking down are left out: nothing can see them.
    const MergedMesh* merged(const RenderBatch& b);

    void warnOnce(const std::string& text);

private:
    struct MergedBatch {
        MergedMesh mesh;
        uint64_t generation = ~0ull; // of the batch it was built from
        bool used = false;
    };
    // Builds the batch's squares again, those whose copies changed; with `onlyIfFew`, only when
    // they are at most kQuickSquares (returns whether it built).
    bool buildMerged(const RenderBatch& b, const MeshData& md, MergedBatch& m, bool onlyIfFew);
    static void release(GpuMesh& g);
    static void release(MergedMesh& m);

    std::map<std::string, GpuMesh> m_meshes;
    std::map<std::string, GpuMesh*> m_coarse; // into m_meshes (under "name:coarse") or the mesh
    std::map<std::string, MeshData> m_coarseData;
    std::map<std::string, MeshData> m_middleData;
    std::map<std::string, MeshData> m_meshData;
    std::map<std::string, std::pair<GLuint, float>> m_textures;
    std::unordered_map<uint64_t, MergedBatch> m_merged;
    std::set<std::string> m_warned;
};

} // namespace engine
