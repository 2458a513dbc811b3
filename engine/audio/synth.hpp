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
    bool work = false; // an implement working the ground: a low, rough rumble
    float volume = 1;  // 0..1, scales everything
    float effects = 1; // 0..1, scales all but the engine's hum
};

class Synth {
public:
    explicit Synth(int sampleRate = 48000);
    void setParams(const SynthParams& p) { m_params = p; }
    const SynthParams& params() const { return m_params; }
    void click() { m_clickLeft = m_clickLength; }
    // Three rising notes: the work is done.
    void chime() { m_chimeAt = 0; }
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
    float m_volume = 0;                                                      // glides to the volume asked for
    float m_workGain = 0, m_workLp = 0;
    double m_workPhase = 0;
    int m_chimeAt = -1; // samples into the chime, -1 when none plays
    int m_played = 0;   // samples since the start, for the fade-in
    float m_sprayLp = 0, m_grainLp = 0, m_grainLp2 = 0, m_engineLp = 0;
    int m_clickLength;
    int m_clickLeft = 0;
};

} // namespace engine::audio
