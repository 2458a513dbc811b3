// Grid entries of scene files: many copies of a prefab on a grid, tags chosen per region.
#pragma once

#include "engine/core/scene_reader.hpp"

#include <string>
#include <vector>

namespace engine::sceneload {

struct GridSpec {
    std::string prefab;
    std::string pattern; // "W{row}_{col}"
    int rows = 0, cols = 0;
    Vec3 origin;
    float spacing[2] = {1, 1}; // x between columns, z between rows
    float jitter = 0;          // metres, deterministic per cell
    const Json* overrides = nullptr;
    Place overridesAt;
    Place nameAt; // where a bad copy name is reported

    // An inclusive range of rows and columns with its tag; later bands win where they overlap.
    struct Band {
        int r0, r1, c0, c1;
        std::string tag;
    };
    std::vector<Band> bands;

    std::string nameOf(int row, int col) const;
    Vec3 positionOf(int row, int col) const;
    // The band's tag, or null where no band covers the cell (the prefab's tag stays).
    const std::string* tagOf(int row, int col) const;
};

// Reads and checks the value of a "grid" key.
GridSpec readGrid(const Json& g, const Place& at);

} // namespace engine::sceneload
