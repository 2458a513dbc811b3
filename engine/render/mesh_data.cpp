#include "engine/render/mesh_data.hpp"

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

struct P3 {
    float x, y, z;
};
P3 sub(P3 a, P3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
P3 crossP(P3 a, P3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float dotP(P3 a, P3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
P3 norm(P3 a) {
    float l = std::sqrt(dotP(a, a));
    return l > 0 ? P3{a.x / l, a.y / l, a.z / l} : a;
}

class Builder {
public:
    MeshData data;

    uint32_t vertex(P3 p, P3 n, float u, float v) {
        n = norm(n);
        data.vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z, u, v});
        return static_cast<uint32_t>(data.vertices.size() - 1);
    }
    // A triangle wound counter-clockwise as seen from the side its vertex normals face.
    void tri(uint32_t a, uint32_t b, uint32_t c) {
        const auto& va = data.vertices[a];
        const auto& vb = data.vertices[b];
        const auto& vc = data.vertices[c];
        P3 pa{va.px, va.py, va.pz}, pb{vb.px, vb.py, vb.pz}, pc{vc.px, vc.py, vc.pz};
        P3 face = crossP(sub(pb, pa), sub(pc, pa));
        P3 n{va.nx + vb.nx + vc.nx, va.ny + vb.ny + vc.ny, va.nz + vb.nz + vc.nz};
        if (dotP(face, n) < 0) std::swap(b, c);
        data.indices.insert(data.indices.end(), {a, b, c});
    }
    // A flat quad a-b-c-d (in order around its edge) facing n.
    void quad(P3 a, P3 b, P3 c, P3 d, P3 n) {
        uint32_t ia = vertex(a, n, 0, 0), ib = vertex(b, n, 1, 0), ic = vertex(c, n, 1, 1),
                 id = vertex(d, n, 0, 1);
        tri(ia, ib, ic);
        tri(ia, ic, id);
    }
};

MeshData box() {
    Builder b;
    const float h = 0.5f;
    // +x, -x, +y, -y, +z, -z
    b.quad({h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}, {1, 0, 0});
    b.quad({-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-1, 0, 0});
    b.quad({-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0});
    b.quad({-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});
    b.quad({h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});
    b.quad({-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1});
    return b.data;
}

// One clump of stalks from the ground (y = -0.5) up to `top`: its four sides and its top.
void clump(Builder& b, float x0, float x1, float z0, float z1, float top) {
    const float h = 0.5f;
    b.quad({x1, -h, z0}, {x1, -h, z1}, {x1, top, z1}, {x1, top, z0}, {1, 0, 0});
    b.quad({x0, -h, z1}, {x0, -h, z0}, {x0, top, z0}, {x0, top, z1}, {-1, 0, 0});
    b.quad({x0, top, z0}, {x1, top, z0}, {x1, top, z1}, {x0, top, z1}, {0, 1, 0});
    b.quad({x1, -h, z1}, {x0, -h, z1}, {x0, top, z1}, {x1, top, z1}, {0, 0, 1});
    b.quad({x0, -h, z0}, {x1, -h, z0}, {x1, top, z0}, {x0, top, z0}, {0, 0, -1});
}

// Standing crop: a slice of thin stalk tufts of varied height in two staggered rows across x,
// open at the bottom (it stands on the ground). Each tuft's faces carry the whole texture, so a
// "wheat" texture puts the ears at the top of every tuft. The tallest reaches the top of the unit
// box; the object's scale gives the slice its size.
MeshData crop() {
    Builder b;
    const float h = 0.5f;
    constexpr int kAcross = 7, kRows = 2;
    const float halfWidth = 0.026f, halfDepth = 0.22f;
    for (int row = 0; row < kRows; ++row)
        for (int k = 0; k < kAcross; ++k) {
            // A fixed scatter of heights and places, the same in every slice: neighbouring slices
            // turn different ways along a field, so the pattern does not repeat to the eye.
            const unsigned n = (unsigned(row * kAcross + k) + 7u) * 2654435761u;
            const float r0 = float((n >> 8) & 255) / 255, r1 = float((n >> 16) & 255) / 255;
            const float top = k == 3 && row == 1 ? h : h - 0.45f * r0 * r0 - 0.05f;
            // The rows are staggered by half the spacing; the first tuft of the first row and the
            // last of the last row stand on the sides of the box.
            const bool outermost = (k == 0 && row == 0) || (k == kAcross - 1 && row == kRows - 1);
            const float jitter = outermost ? 0.0f : (r1 - 0.5f) * 0.3f;
            const float t = std::fmin(
                std::fmax((float(k) + 0.5f * float(row) / (kRows - 1) + jitter) / (kAcross - 0.5f), 0.0f),
                1.0f);
            const float x = -h + halfWidth + t * (1 - 2 * halfWidth);
            const float z = -h + halfDepth + (1.0f - 2 * halfDepth) * float(row) / (kRows - 1);
            const float x0 = x - halfWidth, x1 = x + halfWidth, z0 = z - halfDepth, z1 = z + halfDepth;
            clump(b, x0, x1, z0, z1, top);
        }
    return b.data;
}

// From the middle distance: half the clumps, each twice as wide, at the places and heights of the
// back row (which holds the tallest), standing in the front and the back half of the slice by
// turns; the field shows about as much crop and the same scatter of tufts for half the triangles.
MeshData cropTufts() {
    Builder b;
    const float h = 0.5f;
    constexpr int kAcross = 7;
    const float halfWidth = 0.047f;
    for (int k = 0; k < kAcross; ++k) {
        const unsigned n = (unsigned(kAcross + k) + 7u) * 2654435761u;
        const float r0 = float((n >> 8) & 255) / 255, r1 = float((n >> 16) & 255) / 255;
        const float top = k == 3 ? h : h - 0.45f * r0 * r0 - 0.05f;
        const float jitter = k == kAcross - 1 ? 0.0f : (r1 - 0.5f) * 0.3f;
        const float t = std::fmin(std::fmax((float(k) + 0.5f + jitter) / (kAcross - 0.5f), 0.0f), 1.0f);
        const float x = -h + halfWidth + t * (1 - 2 * halfWidth);
        const float z0 = k % 2 ? -h : 0.0f;
        clump(b, x - halfWidth, x + halfWidth, z0, z0 + h, top);
    }
    return b.data;
}

// Far away the clumps merge into one block, a little below the tallest.
MeshData cropBlock() {
    Builder b;
    const float h = 0.5f, top = 0.35f;
    b.quad({h, -h, -h}, {h, -h, h}, {h, top, h}, {h, top, -h}, {1, 0, 0});
    b.quad({-h, -h, h}, {-h, -h, -h}, {-h, top, -h}, {-h, top, h}, {-1, 0, 0});
    b.quad({-h, top, -h}, {h, top, -h}, {h, top, h}, {-h, top, h}, {0, 1, 0});
    b.quad({h, -h, h}, {-h, -h, h}, {-h, top, h}, {h, top, h}, {0, 0, 1});
    b.quad({-h, -h, -h}, {h, -h, -h}, {h, top, -h}, {-h, top, -h}, {0, 0, -1});
    return b.data;
}

MeshData plane() {
    Builder b;
    uint32_t a = b.vertex({-0.5f, 0, -0.5f}, {0, 1, 0}, 0, 0);
    uint32_t c = b.vertex({0.5f, 0, -0.5f}, {0, 1, 0}, 1, 0);
    uint32_t d = b.vertex({0.5f, 0, 0.5f}, {0, 1, 0}, 1, 1);
    uint32_t e = b.vertex({-0.5f, 0, 0.5f}, {0, 1, 0}, 0, 1);
    b.tri(a, c, d);
    b.tri(a, d, e);
    return b.data;
}

// A disc cap at height y facing up (+1) or down (-1).
void cap(Builder& b, float y, float r, int seg, float facing) {
    uint32_t c = b.vertex({0, y, 0}, {0, facing, 0}, 0.5f, 0.5f);
    std::vector<uint32_t> ring;
    for (int i = 0; i <= seg; ++i) {
        float a = 2 * kPi * i / seg;
        ring.push_back(b.vertex({r * std::cos(a), y, r * std::sin(a)}, {0, facing, 0},
                                0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)));
    }
    for (int i = 0; i < seg; ++i)
        b.tri(c, ring[i], ring[i + 1]);
}

MeshData cylinder(int seg) {
    Builder b;
    std::vector<uint32_t> lo, hi;
    for (int i = 0; i <= seg; ++i) {
        float a = 2 * kPi * i / seg, c = std::cos(a), s = std::sin(a);
        lo.push_back(b.vertex({0.5f * c, -0.5f, 0.5f * s}, {c, 0, s}, float(i) / seg, 0));
        hi.push_back(b.vertex({0.5f * c, 0.5f, 0.5f * s}, {c, 0, s}, float(i) / seg, 1));
    }
    for (int i = 0; i < seg; ++i) {
        b.tri(lo[i], lo[i + 1], hi[i + 1]);
        b.tri(lo[i], hi[i + 1], hi[i]);
    }
    cap(b, 0.5f, 0.5f, seg, 1);
    cap(b, -0.5f, 0.5f, seg, -1);
    return b.data;
}

MeshData cone(int seg) {
    Builder b;
    for (int i = 0; i < seg; ++i) {
        float a0 = 2 * kPi * i / seg, a1 = 2 * kPi * (i + 1) / seg, am = (a0 + a1) / 2;
        // Side normal of a cone with radius 0.5 over height 1.
        auto n = [](float a) { return P3{std::cos(a), 0.5f, std::sin(a)}; };
        uint32_t p0 = b.vertex({0.5f * std::cos(a0), -0.5f, 0.5f * std::sin(a0)}, n(a0), float(i) / seg, 0);
        uint32_t p1 =
            b.vertex({0.5f * std::cos(a1), -0.5f, 0.5f * std::sin(a1)}, n(a1), float(i + 1) / seg, 0);
        uint32_t tip = b.vertex({0, 0.5f, 0}, n(am), (i + 0.5f) / seg, 1);
        b.tri(p0, p1, tip);
    }
    cap(b, -0.5f, 0.5f, seg, -1);
    return b.data;
}

// Latitude-longitude sphere of radius 0.5; `stretch` moves the upper half up and the lower half
// down by that much (a capsule), duplicating the equator ring.
MeshData roundBody(float stretch, int seg, int rings) { // rings must be even
    Builder b;
    std::vector<std::vector<uint32_t>> rows;
    auto ring = [&](int j, float offset) {
        float phi = kPi * j / rings;
        std::vector<uint32_t> row;
        for (int i = 0; i <= seg; ++i) {
            float th = 2 * kPi * i / seg;
            P3 n{std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th)};
            row.push_back(b.vertex({0.5f * n.x, 0.5f * n.y + offset, 0.5f * n.z}, n, float(i) / seg,
                                   1 - float(j) / rings));
        }
        rows.push_back(row);
    };
    for (int j = 1; j <= rings / 2; ++j)
        ring(j, stretch);
    if (stretch > 0) ring(rings / 2, -stretch);
    for (int j = rings / 2 + 1; j < rings; ++j)
        ring(j, -stretch);
    for (size_t r = 0; r + 1 < rows.size(); ++r)
        for (int i = 0; i < seg; ++i) {
            b.tri(rows[r][i], rows[r][i + 1], rows[r + 1][i + 1]);
            b.tri(rows[r][i], rows[r + 1][i + 1], rows[r + 1][i]);
        }
    // Poles: one vertex per segment so each has its own texture coordinate.
    for (int i = 0; i < seg; ++i) {
        uint32_t top = b.vertex({0, 0.5f + stretch, 0}, {0, 1, 0}, (i + 0.5f) / seg, 1);
        b.tri(top, rows.front()[i], rows.front()[i + 1]);
        uint32_t bot = b.vertex({0, -0.5f - stretch, 0}, {0, -1, 0}, (i + 0.5f) / seg, 0);
        b.tri(bot, rows.back()[i], rows.back()[i + 1]);
    }
    return b.data;
}

// Tyre with staggered tread lugs: the two halves of the width carry lugs on alternate segments.
MeshData wheel() {
    Builder b;
    const int seg = 28; // even, so the lugs alternate all round
    const float lug = 0.5f, groove = 0.45f;
    auto radius = [&](int half, int i) { return ((i + half) % 2 == 0) ? lug : groove; };
    auto at = [](float x, float r, float a) { return P3{x, r * std::cos(a), r * std::sin(a)}; };
    const float xs[3] = {-0.5f, 0.0f, 0.5f};
    for (int half = 0; half < 2; ++half) {
        float x0 = xs[half], x1 = xs[half + 1];
        for (int i = 0; i < seg; ++i) {
            float a0 = 2 * kPi * i / seg, a1 = 2 * kPi * (i + 1) / seg, am = (a0 + a1) / 2;
            float r = radius(half, i), rn = radius(half, (i + 1) % seg);
            b.quad(at(x0, r, a0), at(x1, r, a0), at(x1, r, a1), at(x0, r, a1),
                   {0, std::cos(am), std::sin(am)});
            if (r != rn) {
                // Step between this segment and the next, facing the lower one.
                P3 t{0, -std::sin(a1), std::cos(a1)};
                if (rn > r) t = {0, -t.y, -t.z};
                float lo = std::min(r, rn), hi = std::max(r, rn);
                b.quad(at(x0, lo, a1), at(x1, lo, a1), at(x1, hi, a1), at(x0, hi, a1), t);
            }
        }
    }
    // Side walls.
    for (int side = 0; side < 2; ++side) {
        float x = side == 0 ? -0.5f : 0.5f, f = side == 0 ? -1.0f : 1.0f;
        uint32_t c = b.vertex({x, 0, 0}, {f, 0, 0}, 0.5f, 0.5f);
        for (int i = 0; i < seg; ++i) {
            float a0 = 2 * kPi * i / seg, a1 = 2 * kPi * (i + 1) / seg, r = radius(side, i);
            uint32_t p0 = b.vertex(at(x, r, a0), {f, 0, 0}, 0.5f + r * std::cos(a0), 0.5f + r * std::sin(a0));
            uint32_t p1 = b.vertex(at(x, r, a1), {f, 0, 0}, 0.5f + r * std::cos(a1), 0.5f + r * std::sin(a1));
            b.tri(c, p0, p1);
        }
    }
    // Where the lugs of the two halves meet, the taller half shows a face towards the lower one.
    for (int i = 0; i < seg; ++i) {
        float a0 = 2 * kPi * i / seg, a1 = 2 * kPi * (i + 1) / seg;
        float rl = radius(0, i), rr = radius(1, i);
        float f = rl > rr ? 1.0f : -1.0f;
        float lo = std::min(rl, rr), hi = std::max(rl, rr);
        b.quad(at(0, lo, a0), at(0, hi, a0), at(0, hi, a1), at(0, lo, a1), {f, 0, 0});
    }
    return b.data;
}

const std::map<std::string, std::function<MeshData()>>& builders() {
    static const std::map<std::string, std::function<MeshData()>> table = {
        {"box", box},
        {"cylinder", [] { return cylinder(12); }},
        {"cone", [] { return cone(12); }},
        {"sphere", [] { return roundBody(0, 12, 8); }},
        {"plane", plane},
        {"capsule", [] { return roundBody(0.5f, 12, 8); }},
        {"wheel", wheel},
        {"crop", crop},
    };
    return table;
}

// A tyre without lugs: a cylinder of 12 sides turned onto the x axis.
MeshData plainTyre() {
    MeshData m = cylinder(12);
    for (MeshVertex& v : m.vertices)
        v = {v.py, v.pz, v.px, v.ny, v.nz, v.nx, v.u, v.v};
    return m;
}

const std::map<std::string, std::function<MeshData()>>& coarseBuilders() {
    static const std::map<std::string, std::function<MeshData()>> table = {
        {"cylinder", [] { return cylinder(8); }},
        {"cone", [] { return cone(8); }},
        {"sphere", [] { return roundBody(0, 8, 6); }},
        {"capsule", [] { return roundBody(0.5f, 8, 6); }},
        {"wheel", plainTyre},
        {"crop", cropBlock},
    };
    return table;
}

} // namespace

MeshData makeMesh(const std::string& name) {
    auto it = builders().find(name);
    if (it == builders().end()) throw std::invalid_argument("unknown mesh '" + name + "'");
    return it->second();
}

MeshData makeCoarseMesh(const std::string& name) {
    auto it = coarseBuilders().find(name);
    return it != coarseBuilders().end() ? it->second() : makeMesh(name);
}

MeshData makeMiddleMesh(const std::string& name) {
    if (name == "crop") return cropTufts();
    if (builders().find(name) == builders().end()) throw std::invalid_argument("unknown mesh '" + name + "'");
    return {};
}

const std::vector<std::string>& meshNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (auto& [k, v] : builders())
            out.push_back(k);
        return out;
    }();
    return names;
}

} // namespace engine
