#include "engine/audio/synth.hpp"

#include <algorithm>
#include <cmath>

namespace engine::audio {

namespace {
constexpr double kTau = 6.283185307179586;
// One-pole smoothing towards target with a time constant of `seconds`.
float glide(float cur, float target, float seconds, int rate) {
    float k = 1.0f - std::exp(-1.0f / (seconds * static_cast<float>(rate)));
    return cur + (target - cur) * k;
}
} // namespace

Synth::Synth(int sampleRate) : m_rate(sampleRate), m_clickLength(sampleRate / 30) {
    m_pitch = enginePitch(0);
}

float Synth::enginePitch(float speedKmh) {
    float s = std::min(std::fabs(speedKmh), 60.0f);
    return 38.0f + s * 2.4f; // idle 38 Hz, 25 km/h ~ 98 Hz
}

float Synth::noise() {
    m_seed = m_seed * 1664525u + 1013904223u;
    return static_cast<float>(m_seed >> 8) / 8388608.0f - 1.0f;
}

void Synth::render(float* out, int frames) {
    const SynthParams& p = m_params;
    const float rate = static_cast<float>(m_rate);
    const float targetPitch = enginePitch(p.speedKmh);
    const float vol = std::clamp(p.volume, 0.0f, 1.0f);
    for (int i = 0; i < frames; ++i) {
        m_pitch = glide(m_pitch, targetPitch, 0.25f, m_rate);
        m_engineGain = glide(m_engineGain, p.engineOn ? 1.0f : 0.0f, 0.15f, m_rate);
        m_sprayGain = glide(m_sprayGain, p.spray ? 1.0f : 0.0f, 0.08f, m_rate);
        m_cutGain = glide(m_cutGain, p.cut ? 1.0f : 0.0f, 0.08f, m_rate);
        m_grainGain = glide(m_grainGain, p.grain ? 1.0f : 0.0f, 0.08f, m_rate);
        m_volume = glide(m_volume, vol, 0.02f, m_rate);
        m_workGain = glide(m_workGain, p.work ? 1.0f : 0.0f, 0.2f, m_rate);
        const float fx = std::clamp(p.effects, 0.0f, 1.0f);

        float s = 0;
        if (m_engineGain > 1e-4f) {
            // Firing pulses: a sawtooth at the pitch, a sub-octave sine and a little roughness.
            m_enginePhase += m_pitch / rate;
            m_enginePhase -= std::floor(m_enginePhase);
            m_subPhase += 0.5 * m_pitch / rate;
            m_subPhase -= std::floor(m_subPhase);
            float saw = static_cast<float>(2.0 * m_enginePhase - 1.0);
            float sub = static_cast<float>(std::sin(kTau * m_subPhase));
            float raw = 0.55f * saw + 0.45f * sub + 0.08f * noise();
            m_engineLp += (raw - m_engineLp) * 0.12f;
            s += 0.32f * m_engineGain * m_engineLp;
        }
        float e = 0;   // the loops of the work, beside the engine
        float cue = 0; // clicks and the chime, never faded in
        if (m_workGain > 1e-4f) {
            // Soil turning over: low filtered noise that swells at about 6 Hz.
            m_workPhase += 6.0 / rate;
            m_workPhase -= std::floor(m_workPhase);
            float n = noise();
            m_workLp += (n - m_workLp) * 0.03f;
            float swell = 0.7f + 0.3f * static_cast<float>(std::sin(kTau * m_workPhase));
            e += 1.1f * m_workGain * swell * m_workLp;
        }
        if (m_chimeAt >= 0) {
            // C, E, G, a quarter of a second each, ringing out.
            static constexpr float kNotes[3] = {523.25f, 659.25f, 783.99f};
            const float t = static_cast<float>(m_chimeAt) / rate;
            for (int n = 0; n < 3; ++n) {
                float tn = t - 0.22f * static_cast<float>(n);
                if (tn < 0) continue;
                cue += 0.22f * std::exp(-tn * 3.5f) * static_cast<float>(std::sin(kTau * kNotes[n] * tn));
            }
            if (++m_chimeAt > m_rate * 2) m_chimeAt = -1;
        }
        if (m_sprayGain > 1e-4f) {
            float n = noise();
            m_sprayLp += (n - m_sprayLp) * 0.5f;
            e += 0.12f * m_sprayGain * (n - m_sprayLp); // high hiss
        }
        if (m_cutGain > 1e-4f) {
            m_cutPhase += 140.0 / rate;
            m_cutPhase -= std::floor(m_cutPhase);
            float sq = m_cutPhase < 0.5 ? 1.0f : -1.0f;
            float chatter = 0.5f + 0.5f * static_cast<float>(std::sin(kTau * m_cutPhase * 0.125));
            e += 0.10f * m_cutGain * (0.6f * sq * chatter + 0.4f * noise());
        }
        if (m_grainGain > 1e-4f) {
            float n = noise();
            m_grainLp += (n - m_grainLp) * 0.08f;
            m_grainLp2 += (m_grainLp - m_grainLp2) * 0.08f;
            e += 0.9f * m_grainGain * m_grainLp2; // soft rushing rumble
        }
        if (m_clickLeft > 0) {
            float t = static_cast<float>(m_clickLength - m_clickLeft) / rate;
            float env = std::exp(-t * 160.0f);
            cue += 0.5f * env * (0.6f * static_cast<float>(std::sin(kTau * 1800.0 * t)) + 0.4f * noise());
            --m_clickLeft;
        }
        // The hum and the loops fade in over the first two seconds: the game never starts with a
        // blare.
        const float fade =
            m_played < m_rate * 2 ? static_cast<float>(m_played++) / static_cast<float>(m_rate * 2) : 1;
        s = (s + e * fx) * fade + cue * fx;
        s *= m_volume;
        out[i] = std::tanh(s * 1.2f); // gentle limit, never beyond -1..1
    }
}

} // namespace engine::audio
