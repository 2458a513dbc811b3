/*
 * Finds the faces of axis-aligned boxes that one neighbour covers whole. Each matrix becomes a
 * min/max box, the boxes are filed in a hash grid by centre, and each box is then tested against
 * those in the 27 cells around its own. The grid only narrows the candidates; the exact span and
 * gap tests decide which bits are set.
 */
#include "engine/render/hidden_faces.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {
namespace {

struct Box {
    float lo[3], hi[3];
    bool straight = false;
};

// Off-diagonal terms mean rotation or shear, and a zero scale has no volume: both return early
// with `straight` false and the bounds unset, so check the flag before reading them. Mirrored
// scales pass, as the half size uses the absolute value.
Box boxOf(const float* t) {
    Box b;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (r != c && std::fabs(t[c * 4 + r]) > 1e-5f) return b;
    for (int k = 0; k < 3; ++k) {
        const float half = std::fabs(t[k * 4 + k]) / 2;
        if (half <= 0) return b;
        b.lo[k] = t[12 + k] - half;
        b.hi[k] = t[12 + k] + half;
    }
    b.straight = true;
    return b;
}

// Packs 21 bits per axis, so negative cells wrap. Cells 2^21 apart share a key, which costs extra
// tests but no wrong bits.
uint64_t cellKey(int x, int y, int z) {
    return (uint64_t(uint32_t(x) & 0x1fffff) << 42) | (uint64_t(uint32_t(y) & 0x1fffff) << 21) |
           uint64_t(uint32_t(z) & 0x1fffff);
}

} // namespace

std::vector<uint8_t> coveredBoxFaces(const float* matrices, size_t count, float maxGap) {
    std::vector<uint8_t> covered(count, 0);
    std::vector<Box> boxes(count);
    float cell = 0;
    for (size_t i = 0; i < count; ++i) {
        boxes[i] = boxOf(matrices + i * 16);
        if (boxes[i].straight)
            for (int k = 0; k < 3; ++k)
                cell = std::max(cell, boxes[i].hi[k] - boxes[i].lo[k]);
    }
    // No straight box was found; going on could divide by a zero cell size in cellOf.
    if (cell <= 0) return covered;
    cell += maxGap;
    // Boxes by the cell of their centre; a box that can cover another's face has its centre in
    // a neighbouring cell, as no box is wider than a cell.
    auto cellOf = [&](const Box& b, int k) { return int(std::floor((b.lo[k] + b.hi[k]) / 2 / cell)); };
    std::unordered_map<uint64_t, std::vector<size_t>> grid;
    for (size_t i = 0; i < count; ++i)
        if (boxes[i].straight)
            grid[cellKey(cellOf(boxes[i], 0), cellOf(boxes[i], 1), cellOf(boxes[i], 2))].push_back(i);
    constexpr float kEps = 1e-4f;
    for (size_t i = 0; i < count; ++i) {
        const Box& a = boxes[i];
        if (!a.straight) continue;
        const int c[3] = {cellOf(a, 0), cellOf(a, 1), cellOf(a, 2)};
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dz = -1; dz <= 1; ++dz) {
                    auto it = grid.find(cellKey(c[0] + dx, c[1] + dy, c[2] + dz));
                    if (it == grid.end()) continue;
                    for (size_t j : it->second) {
                        if (j == i) continue;
                        const Box& b = boxes[j];
                        for (int axis = 0; axis < 3; ++axis) {
                            const int o1 = (axis + 1) % 3, o2 = (axis + 2) % 3;
                            // b must span a's face in both other directions.
                            if (b.lo[o1] > a.lo[o1] + kEps || b.hi[o1] < a.hi[o1] - kEps ||
                                b.lo[o2] > a.lo[o2] + kEps || b.hi[o2] < a.hi[o2] - kEps)
                                continue;
                            // The face lies in the gap before b or inside b.
                            if (a.hi[axis] >= b.lo[axis] - maxGap && a.hi[axis] < b.hi[axis] - kEps)
                                covered[i] |= uint8_t(1u << (axis * 2));
                            // Mirror of the test above. With unit boxes at x = 0 and 1.1 and
                            // maxGap 0.2, the first gets +x (0.5 >= 0.6 - 0.2) and the second -x
                            // (0.6 <= 0.5 + 0.2). The kEps margin stops identical boxes from
                            // hiding each other's faces.
                            if (a.lo[axis] <= b.hi[axis] + maxGap && a.lo[axis] > b.lo[axis] + kEps)
                                covered[i] |= uint8_t(1u << (axis * 2 + 1));
                        }
                    }
                }
    }
    return covered;
}

} // namespace engine
