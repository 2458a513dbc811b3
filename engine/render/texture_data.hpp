// Procedural textures named by Material::texture. Each is a square RGBA8 image that multiplies
// the material's colour (white = the colour itself), repeating in both directions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct TextureData {
    int size = 0;              // width = height in pixels
    std::vector<uint8_t> rgba; // size * size * 4, rows from v = 0
    // Metres of the surface one repeat covers: > 0 tiles by the object's size (field planes),
    // 0 stretches the image once over each face.
    float tileMetres = 0;
};

// The texture called `name` ("rows", "lines", "seed", "grass", "soil", "wheat", "bark",
// "checker"); throws std::invalid_argument naming it when unknown.
TextureData makeTexture(const std::string& name);
const std::vector<std::string>& textureNames();

} // namespace engine
