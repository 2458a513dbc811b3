// Primitive meshes built in code. Every primitive fits a unit box centred on its origin unless
// noted, so a renderer's object scale gives its size in metres:
//   box       1 x 1 x 1
//   cylinder  radius 0.5, height 1, axis y
//   cone      base radius 0.5 at y = -0.5, tip at y = +0.5
//   sphere    radius 0.5
//   plane     1 x 1 in x and z at y = 0, facing +y (uv 0..1 across it)
//   capsule   radius 0.5, height 2 (tips at y = +-1), axis y
//   wheel     tyre of radius 0.5 and width 1 with tread lugs, axle along x
//   crop      a slice of standing stalk clumps of varied height, open at the bottom
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct MeshVertex {
    float px, py, pz;
    float nx, ny, nz;
    float u, v;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices; // triangles, counter-clockwise seen from outside
};

// The primitive called `name`; throws std::invalid_argument naming it when it is not one of the
// names above.
MeshData makeMesh(const std::string& name);
// A cheaper stand-in for the primitive called `name` with the same size and outline, for things
// far away and for shadows: fewer sides on round bodies, a tyre without lugs; the mesh itself
// where it is already simple. Throws as makeMesh does.
MeshData makeCoarseMesh(const std::string& name);
// A stand-in between the two for the middle distance, where the mesh has one (the crop: one row
// of clumps for its two); otherwise empty. Throws as makeMesh does.
MeshData makeMiddleMesh(const std::string& name);
// The names makeMesh accepts.
const std::vector<std::string>& meshNames();

} // namespace engine
