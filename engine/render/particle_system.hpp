// CPU particles of the live emitters. A playing emitter releases `rate` particles a second from
// its object's world position, along its direction (turned with the object) with some spread;
// each lives `lifetime` seconds under `gravity` and fades out. A stopped emitter releases no more
// while its particles finish; an emitter that stops being live loses its particles at once.
#pragma once

#include "engine/core/components.hpp"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

struct Particle {
    Vec3 position, velocity;
    float age = 0, lifetime = 1, size = 0.1f;
    Colour colour;
};

class ParticleSystem {
public:
    // Advances every listed emitter by dt seconds (scaled time) and drops emitters not listed.
    void update(const std::vector<ParticleEmitter*>& live, double dt);
    // Appends position+size and colour (8 floats) per particle, for drawing.
    void gather(std::vector<float>& out) const;
    size_t count() const;
    const std::vector<Particle>* particlesOf(const ParticleEmitter* e) const;

private:
    struct State {
        std::vector<Particle> particles;
        double pending = 0; // fraction of a particle owed by the rate
        bool seen = false;
    };
    float random(); // -1..1
    std::unordered_map<const ParticleEmitter*, State> m_states;
    uint32_t m_seed = 12345;
};

} // namespace engine
