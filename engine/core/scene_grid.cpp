/*
 * Turns the value of a "grid" key into a checked GridSpec and answers, for a cell, what its copy
 * is called, where it stands and which tag it gets. readGrid settles the row and column counts
 * first and then reads the tag ranges against them. The queries depend only on the spec and the
 * cell, so the same file gives the same layout on every load. Overrides stay a pointer into the
 * JSON, which has to outlive the spec.
 */
#include "engine/core/scene_grid.hpp"

#include <cstdint>

namespace engine::sceneload {

namespace {

// Spreads small differences over all 64 bits, so neighbouring cells get unrelated offsets. Without
// the constant added first, an input of 0 (row 0, column 0, axis 0) would stay 0.
uint64_t mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// Deterministic offset in [-1, 1] for a grid cell.
float jitterOf(int row, int col, int axis) {
    uint64_t h = mix((uint64_t(uint32_t(row)) << 32) ^ uint64_t(uint32_t(col)) ^ (uint64_t(axis) << 62));
    // The top 53 bits become a fraction of 2^53, which is stretched from 0..1 to -1..1: a fraction
    // of 0.5 means no offset.
    return float(h >> 11) / float(1ull << 53) * 2.f - 1.f;
}

GridSpec::Band readBand(const Json& t, const Place& tp, int rows, int cols) {
    expectObject(t, tp);
    // A range that leaves out "rows" or "cols" covers the whole grid in that direction.
    GridSpec::Band b{0, rows - 1, 0, cols - 1, ""};
    bool hasTag = false;
    for (auto& [k, v] : t.items()) {
        Place kp = tp.at(k);
        if (k == "//") continue;
        if (k == "tag") {
            b.tag = text(v, kp);
            hasTag = true;
        } else if (k == "rows" || k == "cols") {
            if (!v.is_array() || v.size() != 2) fail(kp, "expected [first, last], got " + jsonutil::brief(v));
            int a = whole(v[0], kp.at(0)), z = whole(v[1], kp.at(1));
            int n = k == "rows" ? rows : cols;
            // Both ends are inclusive: with 10 rows, [2, 4] and [9, 9] pass, while [0, 10] and [4,
            // 2] fail.
            if (a < 0 || z >= n || a > z)
                fail(kp, "range [" + std::to_string(a) + ", " + std::to_string(z) +
                             "] is not within the grid's " + std::to_string(n) + " " + k);
            (k == "rows" ? b.r0 : b.c0) = a;
            (k == "rows" ? b.r1 : b.c1) = z;
        } else {
            fail(kp, "unknown key '" + k + "' for a grid tag range (rows, cols, tag)");
        }
    }
    if (!hasTag) fail(tp, "a grid tag range needs a \"tag\"");
    return b;
}

} // namespace

GridSpec readGrid(const Json& g, const Place& at) {
    expectObject(g, at);
    GridSpec grid;
    // -1 marks a count as not given, so a missing and a negative count meet the same check below.
    grid.rows = grid.cols = -1;
    const Json* tags = nullptr;
    for (auto& [k, v] : g.items()) {
        Place kp = at.at(k);
        if (k == "//") continue;
        if (k == "prefab")
            grid.prefab = text(v, kp);
        else if (k == "name")
            grid.pattern = text(v, kp);
        else if (k == "rows")
            grid.rows = whole(v, kp);
        else if (k == "cols")
            grid.cols = whole(v, kp);
        else if (k == "origin")
            grid.origin = vec3(v, kp);
        else if (k == "spacing")
            vec2(v, kp, grid.spacing);
        else if (k == "jitter")
            grid.jitter = number(v, kp);
        else if (k == "tags")
            expectArray(v, kp), tags = &v;
        else if (k == "overrides")
            expectObject(v, kp), grid.overrides = &v, grid.overridesAt = kp;
        else
            fail(kp, "unknown key '" + k +
                         "' for a grid (prefab, name, rows, cols, origin, spacing, tags, jitter, overrides)");
    }
    if (grid.prefab.empty()) fail(at, "a grid needs a \"prefab\"");
    if (grid.rows < 0 || grid.cols < 0) fail(at, "a grid needs \"rows\" and \"cols\" (0 or more)");
    if (grid.jitter < 0) fail(at.at("jitter"), "jitter cannot be negative");
    if (grid.pattern.empty()) grid.pattern = grid.prefab + "_{row}_{col}";
    grid.nameAt = g.contains("name") ? at.at("name") : at;
    // Read after the loop, because a range is checked against counts that may stand later in the
    // object than "tags".
    if (tags)
        for (size_t i = 0; i < tags->size(); ++i)
            grid.bands.push_back(readBand((*tags)[i], at.at("tags").at(i), grid.rows, grid.cols));
    return grid;
}

std::string GridSpec::nameOf(int row, int col) const {
    std::string out;
    out.reserve(pattern.size() + 8);
    for (size_t i = 0; i < pattern.size();) {
        // One pass, so inserted numbers are not scanned again: "W{row}_{col}" at row 3, column 12
        // gives "W3_12".
        if (pattern.compare(i, 5, "{row}") == 0) {
            out += std::to_string(row);
            i += 5;
        } else if (pattern.compare(i, 5, "{col}") == 0) {
            out += std::to_string(col);
            i += 5;
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

Vec3 GridSpec::positionOf(int row, int col) const {
    // Columns run along x and rows along z: origin (10, 0, 5) with spacing 2 and 3 puts row 1,
    // column 4 at (18, 0, 8).
    Vec3 p = origin + Vec3{col * spacing[0], 0, row * spacing[1]};
    if (jitter > 0) p += Vec3{jitterOf(row, col, 0) * jitter, 0, jitterOf(row, col, 1) * jitter};
    return p;
}

const std::string* GridSpec::tagOf(int row, int col) const {
    const std::string* tag = nullptr;
    // No early exit: the last band that covers the cell has to win.
    for (auto& b : bands)
        if (row >= b.r0 && row <= b.r1 && col >= b.c0 && col <= b.c1) tag = &b.tag;
    return tag;
}

} // namespace engine::sceneload
