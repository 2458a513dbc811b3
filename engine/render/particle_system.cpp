/*
 * Simulates particles for a caller-supplied list of live emitters and flattens them into floats
 * for drawing. State is kept per emitter pointer: each update drops the states of emitters no
 * longer listed, ages and moves the existing particles, then adds new ones. The other methods read
 * what the last update left.
 */
#include "engine/render/particle_system.hpp"

#include <algorithm>

namespace engine {

// Steps a linear congruential generator and maps its bits 8 to 23 onto -1..1, both ends included.
// Each call advances the shared seed, so adding or reordering draws changes all later particles.
float ParticleSystem::random() {
    m_seed = m_seed * 1664525u + 1013904223u;
    return float((m_seed >> 8) & 0xffff) / 32767.5f - 1.0f;
}

void ParticleSystem::update(const std::vector<ParticleEmitter*>& live, double dt) {
    for (auto it = m_states.begin(); it != m_states.end();) {
        // Compares the key only as a pointer, never dereferencing it, since an unlisted emitter
        // may be gone.
        if (std::find(live.begin(), live.end(), it->first) == live.end())
            it = m_states.erase(it);
        else
            ++it;
    }
    const float t = float(dt);
    for (ParticleEmitter* e : live) {
        State& s = m_states[e];
        if (!s.seen) {
            s.seen = true;
            if (e->playOnStart) e->play();
        }
        for (auto& p : s.particles) {
            p.age += t;
            p.velocity.y += e->gravity * t;
            p.position += p.velocity * t;
        }
        std::erase_if(s.particles, [](const Particle& p) { return p.age >= p.lifetime; });
        // Comes after the ageing above, so particles of a stopped emitter still live out their
        // time.
        if (!e->playing() || e->rate <= 0 || t <= 0) continue;
        // Carries the fraction between steps: at rate 10 and dt 0.016 the seventh step reaches
        // 1.12, emits one and keeps 0.12.
        s.pending += e->rate * dt;
        int n = int(s.pending);
        s.pending -= n;
        // Never more than a few seconds' worth alive at once.
        size_t cap = size_t(std::max(1.0f, e->rate * e->lifetime)) + 16;
        // Births over the cap are dropped, not postponed, as `pending` has already been reduced.
        if (s.particles.size() + n > cap) n = int(cap > s.particles.size() ? cap - s.particles.size() : 0);
        GameObject& obj = e->owner();
        Vec3 origin = obj.position();
        Vec3 dir = normalize(obj.rotation().rotate(e->direction));
        for (int i = 0; i < n; ++i) {
            Particle p;
            Vec3 jitter{random(), random(), random()};
            p.velocity = (dir + jitter * e->spread) * e->speed;
            // Spread the births of this step over its length so a stream looks even.
            float born = t * (0.5f + 0.5f * random());
            p.position = origin + p.velocity * born;
            p.age = born;
            // The floor keeps the division by lifetime in gather away from zero.
            p.lifetime = std::max(0.05f, e->lifetime * (0.8f + 0.2f * random()));
            p.size = e->size * (0.8f + 0.3f * random());
            p.colour = e->colour;
            s.particles.push_back(p);
        }
    }
}

void ParticleSystem::gather(std::vector<float>& out) const {
    for (auto& [e, s] : m_states)
        for (auto& p : s.particles) {
            float life = p.age / p.lifetime;
            // Fades in over the first tenth of life, then out linearly: at life 0.55 the fade is
            // 0.5.
            float fade = life < 0.1f ? life * 10 : 1.0f - (life - 0.1f) / 0.9f;
            out.insert(out.end(), {p.position.x, p.position.y, p.position.z, p.size * (1 + life), p.colour.r,
                                   p.colour.g, p.colour.b, p.colour.a * fade});
        }
}

size_t ParticleSystem::count() const {
    size_t n = 0;
    for (auto& [e, s] : m_states)
        n += s.particles.size();
    return n;
}

const std::vector<Particle>* ParticleSystem::particlesOf(const ParticleEmitter* e) const {
    auto it = m_states.find(e);
    return it == m_states.end() ? nullptr : &it->second.particles;
}

} // namespace engine
