/*
 * Paints square RGBA textures from arithmetic alone, so a name gives the same pixels on every
 * call. makeTexture() finds the name in the generators() table and runs its entry, which hands
 * paint() a function that colours one texel. Those functions mix stripes, smooth blotches from
 * fbm() or noise() and raw hash() grain, and paint() turns the result into bytes.
 */
#include "engine/render/texture_data.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSize = 128;

// Deterministic value noise in 0..1, repeating every `period` cells.
float hash(int x, int y) {
    // Unsigned arithmetic lets the products wrap, where signed overflow would be undefined.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}
// Blends the hashes of the four lattice points around (x, y). periodY of 0 or less means the same
// period both ways.
float noise(float x, float y, int period, int periodY = 0) {
    if (periodY <= 0) periodY = period;
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - x0, fy = y - y0;
    auto w = [&](int i, int j) {
        // The second modulo brings negative cells into range: with period 8, cell 8 becomes 0 and
        // cell -1 becomes 7, so opposite edges meet.
        return hash(((x0 + i) % period + period) % period, ((y0 + j) % periodY + periodY) % periodY);
    };
    // Smoothstep weights have zero slope at the lattice points, which hides creases between cells.
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float a = w(0, 0) + (w(1, 0) - w(0, 0)) * sx;
    float b = w(0, 1) + (w(1, 1) - w(0, 1)) * sx;
    return a + (b - a) * sy;
}
// Two octaves, repeating over the texture.
float fbm(int x, int y, int cells) {
    float u = float(x) / kSize, v = float(y) / kSize;
    // The weights add up to 1, keeping the sum in 0..1. The finer octave doubles the period with
    // the frequency, so both wrap at the texture's edge.
    return 0.65f * noise(u * cells, v * cells, cells) +
           0.35f * noise(u * cells * 2, v * cells * 2, cells * 2);
}

using Shade = std::function<void(int x, int y, float& r, float& g, float& b)>;

// The tile size is only stored in the result; it does not change the pixels.
TextureData paint(float tile, const Shade& shade) {
    TextureData t;
    t.size = kSize;
    t.tileMetres = tile;
    t.rgba.resize(size_t(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float r = 1, g = 1, b = 1;
            shade(x, y, r, g, b);
            uint8_t* p = &t.rgba[(size_t(y) * kSize + x) * 4];
            // Clamping comes first because converting an out-of-range float to a byte is
            // undefined; adding 0.5 rounds to nearest.
            p[0] = uint8_t(std::clamp(r, 0.0f, 1.0f) * 255 + 0.5f);
            p[1] = uint8_t(std::clamp(g, 0.0f, 1.0f) * 255 + 0.5f);
            p[2] = uint8_t(std::clamp(b, 0.0f, 1.0f) * 255 + 0.5f);
            p[3] = 255;
        }
    return t;
}

void grey(float v, float& r, float& g, float& b) {
    r = g = b = v;
}

const std::map<std::string, std::function<TextureData()>>& generators() {
    static const std::map<std::string, std::function<TextureData()>> table = {
        // Ploughed furrows running along z: ridges and dark troughs, four per repeat.
        {"rows",
         [] {
             return paint(4, [](int x, int y, float& r, float& g, float& b) {
                 // A furrow spans 32 texels: x = 0 is a crest (grey about 0.9), x = 16 a trough
                 // (about 0.45).
                 float ridge = 0.5f + 0.5f * std::cos(2 * kPi * 4 * x / kSize);
                 grey(0.45f + 0.45f * ridge + 0.15f * (fbm(x, y, 8) - 0.5f), r, g, b);
             });
         }},
        // Marked lines on smooth soil: a narrow dark line every metre.
        {"lines",
         [] {
             return paint(4, [](int x, int y, float& r, float& g, float& b) {
                 int m = x % (kSize / 4);
                 // Dark where m is 0 to 2 or 30 to 31, a five-texel line straddling the metre
                 // mark.
                 float line = (m < 3 || m > kSize / 4 - 3) ? 0.55f : 1.0f;
                 grey(line * (0.85f + 0.15f * fbm(x, y, 8)), r, g, b);
             });
         }},
        // Sown furrows: faint rows with pale seed dots and green shoots.
        {"seed",
         [] {
             return paint(4, [](int x, int y, float& r, float& g, float& b) {
                 float ridge = 0.5f + 0.5f * std::cos(2 * kPi * 4 * x / kSize);
                 grey(0.6f + 0.3f * ridge + 0.1f * (fbm(x, y, 8) - 0.5f), r, g, b);
                 // Dividing by 3 gives blocks of 3 x 3 texels one hash; about 7% pass, and only
                 // near the crests.
                 if (hash(x / 3, y / 3) > 0.93f && ridge > 0.6f) {
                     r = 0.55f;
                     g = 0.85f;
                     b = 0.35f;
                 }
             });
         }},
        {"grass",
         [] {
             return paint(6, [](int x, int y, float& r, float& g, float& b) {
                 float n = fbm(x, y, 8), fine = hash(x, y);
                 r = 0.78f + 0.2f * n;
                 g = 0.85f + 0.15f * n - 0.08f * fine;
                 b = 0.7f + 0.2f * n;
             });
         }},
        {"soil",
         [] {
             return paint(5, [](int x, int y, float& r, float& g, float& b) {
                 grey(0.75f + 0.25f * fbm(x, y, 8) - 0.1f * hash(x, y), r, g, b);
             });
         }},
        // Standing crop seen from the side and above: stalks with dark gaps and bright ears.
        {"wheat",
         [] {
             return paint(0, [](int x, int y, float& r, float& g, float& b) {
                 float stalk =
                     0.7f + 0.3f * std::fabs(std::sin(kPi * 12 * (x + 3 * hash(x / 10, 0)) / kSize));
                 // Rows from 100 up get full brightness, the rest 85%.
                 float ear = y > kSize * 0.78f ? 1.0f : 0.85f;
                 grey(stalk * ear * (0.88f + 0.12f * hash(x, y / 4)), r, g, b);
             });
         }},
        {"bark",
         [] {
             return paint(0, [](int x, int y, float& r, float& g, float& b) {
                 // Long grain along v: 20 cells across, 3 along.
                 grey(0.7f + 0.3f * noise(x * 20.0f / kSize, y * 3.0f / kSize, 20, 3) - 0.1f * hash(x, y), r,
                      g, b);
             });
         }},
        {"checker",
         [] {
             return paint(0, [](int x, int y, float& r, float& g, float& b) {
                 grey(((x / 16 + y / 16) % 2) ? 1.0f : 0.5f, r, g, b);
             });
         }},
    };
    return table;
}

} // namespace

TextureData makeTexture(const std::string& name) {
    auto it = generators().find(name);
    if (it == generators().end()) throw std::invalid_argument("unknown texture '" + name + "'");
    return it->second();
}

const std::vector<std::string>& textureNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        // The map is ordered by key, so the names come out sorted.
        for (auto& [k, v] : generators())
            out.push_back(k);
        return out;
    }();
    return names;
}

} // namespace engine
