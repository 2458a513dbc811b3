// The primitive meshes: documented sizes, outward faces, no holes.
#include "engine/render/mesh_data.hpp"
#include "engine/render/render_assets.hpp"
#include "engine/render/texture_data.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <tuple>

using namespace engine;

namespace {

struct Extent {
    const char* mesh;
    float x, y, z; // half sizes
    bool closed;
};

const Extent kExtents[] = {
    {"box", 0.5f, 0.5f, 0.5f, true},    {"cylinder", 0.5f, 0.5f, 0.5f, true},
    {"cone", 0.5f, 0.5f, 0.5f, true},   {"sphere", 0.5f, 0.5f, 0.5f, true},
    {"plane", 0.5f, 0.0f, 0.5f, false}, {"capsule", 0.5f, 1.0f, 0.5f, true},
    {"wheel", 0.5f, 0.5f, 0.5f, false}, {"crop", 0.5f, 0.5f, 0.5f, false},
};

struct P {
    float x, y, z;
    auto key() const {
        return std::make_tuple(std::lround(x * 1e4), std::lround(y * 1e4), std::lround(z * 1e4));
    }
};

// Each primitive in full and as its coarse stand-in.
std::vector<std::pair<std::string, MeshData>> fullAndCoarse(const char* mesh) {
    return {{std::string(mesh), makeMesh(mesh)}, {std::string(mesh) + " coarse", makeCoarseMesh(mesh)}};
}

TEST(MeshData, EveryPrimitiveHasItsDocumentedSizeAndOutwardFaces) {
    for (const Extent& e : kExtents)
        for (const auto& [label, m] : fullAndCoarse(e.mesh)) {
            SCOPED_TRACE(label);
            ASSERT_FALSE(m.indices.empty());
            ASSERT_EQ(m.indices.size() % 3, 0u);
            float mx = 0, my = 0, mz = 0;
            for (auto& v : m.vertices) {
                mx = std::max(mx, std::fabs(v.px));
                my = std::max(my, std::fabs(v.py));
                mz = std::max(mz, std::fabs(v.pz));
                EXPECT_NEAR(std::sqrt(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz), 1.0f, 1e-4f);
            }
            EXPECT_NEAR(mx, e.x, 1e-4f);
            EXPECT_NEAR(my, e.y, 1e-4f);
            EXPECT_NEAR(mz, e.z, 1e-4f);
            for (size_t i = 0; i < m.indices.size(); i += 3) {
                ASSERT_LT(std::max({m.indices[i], m.indices[i + 1], m.indices[i + 2]}), m.vertices.size());
                const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                                 &c = m.vertices[m.indices[i + 2]];
                // Counter-clockwise from outside: the winding normal points away from the centre
                // (the tread steps of the wheel stand sideways, so only not inwards there).
                float ux = b.px - a.px, uy = b.py - a.py, uz = b.pz - a.pz;
                float vx = c.px - a.px, vy = c.py - a.py, vz = c.pz - a.pz;
                float nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
                float cx = (a.px + b.px + c.px) / 3, cy = (a.py + b.py + c.py) / 3,
                      cz = (a.pz + b.pz + c.pz) / 3;
                if (std::string(e.mesh) == "capsule") cy -= std::clamp(cy, -0.5f, 0.5f);
                if (std::string(e.mesh) == "plane") cy = 1;
                float out = nx * cx + ny * cy + nz * cz;
                // The crop's clumps stand side by side, so half their sides face the middle.
                if (std::string(e.mesh) == "crop") continue;
                EXPECT_GE(out, -1e-6f) << "triangle " << i / 3 << " faces inwards";
            }
        }
}

TEST(MeshData, SolidPrimitivesHaveNoHoles) {
    // Every edge (by position) of a closed surface is shared by exactly two triangles.
    for (const Extent& e : kExtents) {
        if (!e.closed) continue;
        for (const auto& [label, m] : fullAndCoarse(e.mesh)) {
            SCOPED_TRACE(label);
            std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
            for (size_t i = 0; i < m.indices.size(); i += 3)
                for (int k = 0; k < 3; ++k) {
                    const MeshVertex& a = m.vertices[m.indices[i + k]];
                    const MeshVertex& b = m.vertices[m.indices[i + (k + 1) % 3]];
                    auto ka = P{a.px, a.py, a.pz}.key(), kb = P{b.px, b.py, b.pz}.key();
                    if (ka == kb) continue; // degenerate edge at a pole
                    edges[{std::min(ka, kb), std::max(ka, kb)}]++;
                }
            int open = 0;
            for (auto& [edge, n] : edges)
                open += n != 2;
            EXPECT_EQ(open, 0);
        }
    }
}

// Standing crop reads as stalks: clumps of several heights, the tallest at the top of the box, and
// nothing facing down into the ground it stands on; so does its middle-distance stand-in, half the
// clumps over the whole slice for half the triangles. Far away it is one block.
TEST(MeshData, CropIsClumpsOfVariedHeight) {
    const MeshData full = makeMesh("crop"), middle = makeMiddleMesh("crop");
    for (const auto* m : {&full, &middle}) {
        SCOPED_TRACE(m == &full ? "full" : "middle");
        std::set<long> tops;
        float depth = 0, side = 0;
        for (const MeshVertex& v : m->vertices) {
            EXPECT_GT(v.ny, -0.5f) << "a face turned down";
            if (v.ny > 0.99f) tops.insert(std::lround(v.py * 100));
            depth = std::max(depth, std::fabs(v.pz));
            side = std::max(side, std::fabs(v.px));
        }
        EXPECT_GE(tops.size(), 5u);
        EXPECT_EQ(*tops.rbegin(), 50);
        EXPECT_LT(*tops.begin(), 35);
        EXPECT_NEAR(depth, 0.5f, 1e-4f);
        EXPECT_NEAR(side, 0.5f, 1e-4f);
    }
    EXPECT_EQ(middle.indices.size() * 2, full.indices.size());
    MeshData far = makeCoarseMesh("crop");
    EXPECT_LT(far.vertices.size(), full.vertices.size() / 4);
    // The other meshes have no middle stand-in; an unknown one is refused as makeMesh does.
    EXPECT_TRUE(makeMiddleMesh("box").indices.empty());
    EXPECT_THROW(makeMiddleMesh("teapot"), std::invalid_argument);
}

// Merged geometry keeps positions exactly, normals to within a 10-bit step and texture
// coordinates to within a 16-bit one.
TEST(MeshData, PackedVerticesKeepNormalsAndTextureCoordinates) {
    const MeshVertex cases[] = {
        {1.5f, -2.25f, 100.125f, 0, 1, 0, 0, 1}, {0, 0, 0, -1, 0, 0, 1, 0},
        {-3, 4, 5, 0.6f, -0.8f, 0, 0.5f, 0.25f}, {7, 8, 9, 0.57735f, 0.57735f, -0.57735f, 0.999f, 0.001f},
        {0, 0, 0, 0, 0, -2, 0.3f, 0.7f}, // not of unit length: packed as its direction
    };
    for (const MeshVertex& v : cases) {
        const PackedVertex p = packVertex(v);
        EXPECT_EQ(p.px, v.px);
        EXPECT_EQ(p.py, v.py);
        EXPECT_EQ(p.pz, v.pz);
        const float l = std::sqrt(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz);
        const float n[3] = {v.nx / l, v.ny / l, v.nz / l};
        for (int k = 0; k < 3; ++k) {
            // A signed 10-bit part, as GL_INT_2_10_10_10_REV normalises it.
            int q = int((p.normal >> (10 * k)) & 0x3FFu);
            if (q >= 512) q -= 1024;
            EXPECT_NEAR(std::max(float(q) / 511.0f, -1.0f), n[k], 1.0f / 511) << "normal part " << k;
        }
        EXPECT_NEAR(p.u / 65535.0f, v.u, 1.0f / 65535);
        EXPECT_NEAR(p.v / 65535.0f, v.v, 1.0f / 65535);
    }
}

TEST(MeshData, UnknownNamesAreRefusedByName) {
    try {
        makeMesh("teapot");
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("teapot"), std::string::npos);
    }
    EXPECT_EQ(meshNames().size(), 8u);
}

TEST(TextureData, TexturesArePatternedAndRepeatSeamlessly) {
    for (const std::string& name : textureNames()) {
        SCOPED_TRACE(name);
        TextureData t = makeTexture(name);
        ASSERT_GT(t.size, 0);
        ASSERT_EQ(t.rgba.size(), size_t(t.size) * t.size * 4);
        int lo = 255, hi = 0;
        for (size_t i = 0; i < t.rgba.size(); i += 4) {
            lo = std::min<int>(lo, t.rgba[i + 1]);
            hi = std::max<int>(hi, t.rgba[i + 1]);
        }
        EXPECT_GT(hi - lo, 20) << "a flat texture";
        // Seams: the last column meets the first no harder than some pair of neighbouring
        // columns inside does.
        auto at = [&](int x, int y) { return int(t.rgba[(size_t(y) * t.size + x) * 4 + 1]); };
        auto step = [&](int x0, int x1) {
            long d = 0;
            for (int y = 0; y < t.size; ++y)
                d += std::abs(at(x1, y) - at(x0, y));
            return d;
        };
        long hardest = 0;
        for (int x = 0; x + 1 < t.size; ++x)
            hardest = std::max(hardest, step(x, x + 1));
        EXPECT_LE(step(t.size - 1, 0), hardest);
    }
    EXPECT_THROW(makeTexture("marble"), std::invalid_argument);
}

} // namespace
