// Faces of merged boxes that a neighbour covers: in a field of crop blocks a hand's width apart,
// the sides that face each other are seen, if at all, through a gap a pixel or two wide far
// off, yet they are two thirds of the triangles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Bits of a box's faces, in the order of the box mesh: +x, -x, +y, -y, +z, -z.
constexpr uint8_t kFacePlusX = 1, kFaceMinusX = 2, kFacePlusY = 4, kFaceMinusY = 8, kFacePlusZ = 16,
                  kFaceMinusZ = 32;

// For `count` unit boxes placed by the column-major matrices (16 floats each), the faces of each
// that another box covers whole: from at most `maxGap` metres away, its facing side turned
// towards it, or from inside it. Only boxes that are not turned (scaled and moved only) take part; the others
// get 0.
std::vector<uint8_t> coveredBoxFaces(const float* matrices, size_t count, float maxGap);

} // namespace engine
