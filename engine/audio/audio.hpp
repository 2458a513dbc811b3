// Sound on the desktop: SDL2 audio playing the synthesised sounds of synth.hpp.
//
// Each runtime frame the layer looks at the scene: the engine hum plays while a vehicle is driven,
// its pitch following VehicleController::speedKmh; the spraying, cutting and grain loops play
// while a live particle emitter of that kind is playing (see emitterSound()); a SoundCue plays
// when its object comes on (once, or a loop while it stays on); button presses click through
// playSound(). The global volume (engine::Audio::volume()) and the settings audio.master and
// audio.effects (all but the engine) scale them; the first two seconds fade in.
// With no sound device the layer falls back to SDL's dummy driver without complaint.
#pragma once

#include "engine/render/desktop_layer.hpp"

#include <memory>
#include <string>

namespace engine {
class Runtime;
class ParticleEmitter;
class GameObject;
} // namespace engine

namespace engine::audio {

enum class EmitterSound { None, Spray, Cut, Grain };

// The loop an emitter stands for, from the names of its object and of up to three parents
// (case-insensitive): "spray" or "pesticide" -> Spray; "cut", "harvest" or "thresh" -> Cut;
// "grain" or "wheat" -> Grain. The nearest name that matches decides.
EmitterSound emitterSound(const GameObject& obj);

std::unique_ptr<DesktopLayer> makeAudioLayer(Runtime& rt);

struct SynthParams;
// What the live audio layer asked the synthesiser to play at its last frame (null when no layer
// is live).
const SynthParams* liveParams();

// Plays a named one-shot sound ("click", "chime"; "" and "none" play nothing) on the live audio
// layer, if any.
void playSound(const std::string& name);
// How many chimes the live layer was asked for (0 without a layer): for tests.
int chimesPlayed();

} // namespace engine::audio
