// The game's sounds, made in code: an engine hum whose pitch follows the vehicle's speed, a button
// click, and loops for spraying, cutting and pouring grain. Free of any sound library: the audio
// device callback asks for blocks of mono samples.
#pragma once

#include <cstdint>

namespace engine::audio {

struct SynthParams {
    bool engineOn = false;
    float speedKmh = 0; // signed; pitch follows its magnitude
    bool spray = false, cut = false, grain = false;
    float volume = 1; // 0..1, scales everything
};

class Synth {
public:
    explicit Synth(int sampleRate = 48000);
    void setParams(const SynthParams& p) { m_params = p; }
    const SynthParams& params() const { return m_params; }
    void click() { m_clickLeft = m_clickLength; }
    // Fills `frames` mono samples in -1..1.
    void render(float* out, int frames);
    int sampleRate() const { return m_rate; }
    // Current engine pitch in Hz for a speed (idle at standstill, rising with speed).
    static float enginePitch(float speedKmh);

private:
    float noise();
    int m_rate;
    SynthParams m_params;
    uint32_t m_seed = 0x1234567u;
    double m_enginePhase = 0, m_subPhase = 0, m_cutPhase = 0;
    float m_pitch = 0;                                                       // smoothed engine pitch
    float m_engineGain = 0, m_sprayGain = 0, m_cutGain = 0, m_grainGain = 0; // smoothed
    float m_volume = 1;
    float m_sprayLp = 0, m_grainLp = 0, m_grainLp2 = 0, m_engineLp = 0;
    int m_clickLength;
    int m_clickLeft = 0;
};

} // namespace engine::audio
