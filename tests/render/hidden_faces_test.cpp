// Which faces of merged boxes their neighbours cover.
#include "engine/core/math.hpp"
#include "engine/render/hidden_faces.hpp"

#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace {

// Builds small sets of boxes and checks which of their faces are reported as covered by a
// neighbour. Each box is given by centre, full size and a yaw in degrees, turned into a matrix,
// and passed on with the largest gap that still counts as closed. The answer is one byte of face
// bits per box, in the order the boxes were given.
struct Placed {
    Vec3 at, size;
    float yawDeg = 0;
};

// Appends 16 floats per box without padding, so box i starts at float 16 * i. The size goes in as
// the scale of the matrix.
std::vector<float> matrices(const std::vector<Placed>& boxes) {
    std::vector<float> out;
    for (const Placed& b : boxes) {
        Mat4 m = Mat4::trs(b.at, Quat::axisAngle({0, 1, 0}, b.yawDeg * 3.14159265f / 180), b.size);
        out.insert(out.end(), m.m, m.m + 16);
    }
    return out;
}

std::vector<uint8_t> covered(const std::vector<Placed>& boxes, float maxGap = 0.15f) {
    std::vector<float> m = matrices(boxes);
    return coveredBoxFaces(m.data(), boxes.size(), maxGap);
}

// The four upright sides, without top and bottom.
constexpr uint8_t kSides = kFacePlusX | kFaceMinusX | kFacePlusZ | kFaceMinusZ;

TEST(CoveredBoxFaces, ACropGridHidesTheSidesItsPiecesTurnToEachOther) {
    // 3 x 3 crop blocks 0.92 m wide, 1 m apart: an 8 cm gap between neighbours.
    std::vector<Placed> grid;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            grid.push_back({{float(col), 0.5f, float(row)}, {0.92f, 1, 0.92f}});
    std::vector<uint8_t> c = covered(grid);
    // Blocks are stored row by row, so the index is row * 3 + col: 4 is the middle, 0 the corner
    // at the lowest x and z, and 1 the middle of the first row.
    EXPECT_EQ(c[4], kSides) << "the middle block has a neighbour on all four sides";
    EXPECT_EQ(c[0], kFacePlusX | kFacePlusZ) << "a corner keeps its two outer sides";
    EXPECT_EQ(c[1], kFacePlusX | kFaceMinusX | kFacePlusZ) << "an edge block keeps its outer side";
    for (uint8_t f : c)
        EXPECT_EQ(f & (kFacePlusY | kFaceMinusY), 0) << "nothing lies on top or below";
    // The same grid with a 40 cm gap shows its sides.
    for (Placed& p : grid)
        p.size = {0.6f, 1, 0.6f};
    for (uint8_t f : covered(grid))
        EXPECT_EQ(f, 0);
}

TEST(CoveredBoxFaces, ANeighbourHidesAFaceOnlyWhereItSpansItWhole) {
    struct Case {
        const char* what;
        Placed other;
        uint8_t firstCovered, otherCovered;
    };
    // This box spans -0.5 to 0.5 in x and 0 to 1 in height. The lower neighbour reaches up to 0.5,
    // so it leaves half of this face open while its own is covered whole. At x 1.3 the gap is 0.3,
    // above the 0.15 allowed; at 0.98 a 2 cm overlap still counts as closed.
    const Placed first{{0, 0.5f, 0}, {1, 1, 1}};
    const Case cases[] = {
        {"touching, same size", {{1, 0.5f, 0}, {1, 1, 1}}, kFacePlusX, kFaceMinusX},
        {"lower neighbour: only its own face is hidden", {{1.05f, 0.25f, 0}, {1, 0.5f, 1}}, 0, kFaceMinusX},
        {"shifted sideways by half", {{1, 0.5f, 0.5f}, {1, 1, 1}}, 0, 0},
        {"too far", {{1.3f, 0.5f, 0}, {1, 1, 1}}, 0, 0},
        {"overlapping a little", {{0.98f, 0.5f, 0}, {1, 1, 1}}, kFacePlusX, kFaceMinusX},
        {"turned neighbour takes no part", {{1, 0.5f, 0}, {1, 1, 1}, 30}, 0, 0},
        {"stacked on top", {{0, 1.5f, 0}, {1, 1, 1}}, kFacePlusY, kFaceMinusY},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<uint8_t> c = covered({first, k.other});
        EXPECT_EQ(c[0], k.firstCovered);
        EXPECT_EQ(c[1], k.otherCovered);
    }
}

TEST(CoveredBoxFaces, ABoxTurnedByAQuarterIsLeftAsItIs) {
    // Only unturned boxes are checked, even where a turn by 90 degrees would match.
    std::vector<uint8_t> c = covered({{{0, 0.5f, 0}, {1, 1, 1}, 90}, {{1, 0.5f, 0}, {1, 1, 1}}});
    EXPECT_EQ(c[0], 0);
    EXPECT_EQ(c[1], 0);
    // No boxes give an empty result, and the null pointer goes with a count of zero.
    EXPECT_TRUE(coveredBoxFaces(nullptr, 0, 0.15f).empty());
}

} // namespace
