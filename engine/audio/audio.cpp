/*
 * Turns the state of the running scene into sound by filling a set of synthesiser parameters once
 * a frame and handing them to a synthesiser that SDL's audio thread renders from. Component events
 * keep a map of particle emitters and a set of looping cues up to date, and the frame step reads
 * both along with the driven vehicle, the pause state and the volume settings. The synthesiser is
 * shared between two threads, so once the device is running the game side touches it only under
 * the device lock. The free functions at the end reach the current layer through one global
 * pointer and do nothing, or return null or zero, without it.
 */
#include "engine/audio/audio.hpp"

#include "engine/audio/synth.hpp"
#include "engine/core/components.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/physics/physics.hpp"

#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

namespace engine::audio {

namespace {

class AudioLayer;
// Not owning. The latest layer built takes it over, and a layer clears it on destruction only if
// it still points to itself.
AudioLayer* g_live = nullptr;

// A sound server or sound hardware may be there (or the player chose a driver).
bool soundPossible() {
#ifdef __EMSCRIPTEN__
    return true; // a browser page plays through Web Audio, started by the player's first input
#endif
    if (const char* d = std::getenv("SDL_AUDIODRIVER"); d && *d) return true;
    if (std::getenv("PULSE_SERVER")) return true;
    // With an error code, exists() returns false on failure instead of throwing, so an unreadable
    // path counts as no sound.
    std::error_code ec;
    if (std::filesystem::exists("/dev/snd", ec)) return true;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) {
        for (const char* sock : {"/pulse/native", "/pipewire-0"})
            if (std::filesystem::exists(std::string(run) + sock, ec)) return true;
    }
    return false;
}

std::string lower(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

class AudioLayer final : public DesktopLayer, public System {
public:
    explicit AudioLayer(Runtime& rt) : m_rt(rt) {
        openDevice();
        m_rt.addSystem(this);
        // Picks up the emitters of a scene that is already active when the layer is made.
        if (Scene* s = m_rt.activeScene()) scan(*s);
        g_live = this;
    }
    // The runtime may be gone or replaced by now, so it is compared by address before use. Closing
    // the device stops the callback before m_synth is destroyed, and m_init tells which SDL set-up
    // this layer started and has to undo.
    ~AudioLayer() override {
        if (g_live == this) g_live = nullptr;
        if (Runtime::exists() && &Runtime::current() == &m_rt) m_rt.removeSystem(this);
        if (m_device) SDL_CloseAudioDevice(m_device);
        if (m_init == Init::Subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (m_init == Init::Dummy) SDL_AudioQuit();
    }

    const SynthParams& params() const { return m_params; }
    void click() { play("click"); }
    void play(const std::string& name) {
        // Counted before the device check, so chimesPlayed() works on a silent machine too.
        if (name == "chime") ++m_chimes;
        if (!m_device) return;
        SDL_LockAudioDevice(m_device);
        if (name == "chime")
            m_synth.chime();
        else
            m_synth.click();
        SDL_UnlockAudioDevice(m_device);
    }
    int chimes() const { return m_chimes; }

    // ---- System
    void sceneActivated(Scene& s) override { scan(s); }
    void sceneUnloading(Scene&) override {
        m_emitters.clear();
        m_loops.clear();
    }
    // A cue leaves the set as soon as it goes off, but an emitter stays in the map until it is
    // destroyed, since beforeFrame() checks live() itself. An emitter's kind is worked out once,
    // when it is first seen, so renaming its object later has no effect.
    void componentLive(Component& c, bool live, bool destroying) override {
        if (auto* cue = dynamic_cast<SoundCue*>(&c)) {
            if (!live || destroying) {
                m_loops.erase(cue);
            } else if (cue->loop) {
                m_loops.insert(cue);
            } else {
                play(cue->sound);
            }
            return;
        }
        auto* e = dynamic_cast<ParticleEmitter*>(&c);
        if (!e) return;
        if (destroying) {
            m_emitters.erase(e);
            return;
        }
        if (!m_emitters.count(e)) m_emitters[e] = emitterSound(e->owner());
    }

    // ---- DesktopLayer
    void beforeFrame() override {
        SynthParams p;
        if (VehicleController* v = physics::drivenVehicle(m_rt)) {
            p.engineOn = true;
            p.speedKmh = v->speedKmh;
        }
        for (auto& [e, kind] : m_emitters) {
            if (!e->playing() || !e->live()) continue;
            // Or-ing means several emitters of a kind sound as one loop, and one of another kind
            // can't clear the flag.
            p.spray |= kind == EmitterSound::Spray;
            p.cut |= kind == EmitterSound::Cut;
            p.grain |= kind == EmitterSound::Grain;
        }
        for (SoundCue* cue : m_loops)
            p.work |= cue->sound == "work" && cue->live();
        // Has to follow the loops above, which would otherwise set the flags again.
        if (m_rt.time().timeScale <= 0) {
            // Paused: the engine idles, the work stops sounding.
            p.speedKmh = 0;
            p.spray = p.cut = p.grain = p.work = false;
        }
        // The game's sound switch, then the player's volumes.
        const Settings& settings = m_rt.settings();
        // Settings outside 0 to 100 are clamped: with a game volume of 1, a master of 50 gives 0.5
        // and 150 gives the same as 100.
        p.volume = Audio::volume() * std::clamp(settings.getInt("audio.master"), 0, 100) / 100.0f;
        p.effects = std::clamp(settings.getInt("audio.effects"), 0, 100) / 100.0f;
        // Stored before the device check, so liveParams() reports the request even when nothing
        // can play.
        m_params = p;
        if (!m_device) return;
        SDL_LockAudioDevice(m_device);
        m_synth.setParams(p);
        SDL_UnlockAudioDevice(m_device);
    }

private:
    void scan(Scene& s) {
        m_emitters.clear();
        for (auto& obj : s.allObjects()) {
            if (obj->destroyed()) continue;
            if (auto* e = obj->get<ParticleEmitter>()) m_emitters[e] = emitterSound(*obj);
        }
    }

    bool tryOpen() {
        SDL_AudioSpec want{}, have{};
        want.freq = 48000;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = 1024;
        want.callback = &AudioLayer::callback;
        want.userdata = this;
        // The final 0 allows no changes to the format, so SDL converts for the hardware where
        // needed and the callback can count on mono floats at 48 kHz.
        m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (!m_device) return false;
        // A device opens paused, so the synthesiser can be replaced here without the lock; the
        // callback starts with the next line.
        m_synth = Synth(want.freq);
        SDL_PauseAudioDevice(m_device, 0);
        return true;
    }

    // Opens the default device; without one (headless machines, CI) SDL's dummy driver takes
    // the samples, so the game runs the same with or without sound hardware.
    void openDevice() {
        if (soundPossible()) {
            // If SDL audio was already running, m_init stays None and the destructor leaves it
            // alone.
            if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
                m_init = Init::Subsystem;
            if (SDL_WasInit(SDL_INIT_AUDIO) && tryOpen()) return;
        }
        // Asking the sound libraries on a machine without sound makes them print errors: go
        // straight to the dummy driver there.
        if (m_init == Init::Subsystem) {
            // Without this, the check below would take the layer's own failed set-up for someone
            // else's and never try the dummy driver.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            m_init = Init::None;
        }
        if (SDL_WasInit(SDL_INIT_AUDIO)) return; // someone else's audio set-up that cannot play: stay silent
        if (SDL_AudioInit("dummy") == 0) {
            m_init = Init::Dummy;
            if (tryOpen()) return;
        }
        m_device = 0; // silent: nothing to play on
    }

    // Runs on SDL's audio thread with the device locked. The length is in bytes: 4,096 bytes are
    // 1,024 mono float frames.
    static void callback(void* user, Uint8* stream, int len) {
        auto* self = static_cast<AudioLayer*>(user);
        self->m_synth.render(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float)));
    }

    Runtime& m_rt;
    SDL_AudioDeviceID m_device = 0;
    enum class Init { None, Subsystem, Dummy } m_init = Init::None;
    Synth m_synth;
    SynthParams m_params;
    std::map<ParticleEmitter*, EmitterSound> m_emitters;
    std::set<SoundCue*> m_loops;
    int m_chimes = 0;
};

} // namespace

// Within one name the order of the tests decides, so "Wheat harvest" is Cut and not Grain. An
// object "Dust" under "GrainTank" has no match of its own and takes Grain from its parent.
EmitterSound emitterSound(const GameObject& obj) {
    const GameObject* o = &obj;
    for (int depth = 0; o && depth < 4; ++depth, o = o->parent()) {
        std::string n = lower(o->name());
        if (n.find("spray") != std::string::npos || n.find("pesticide") != std::string::npos)
            return EmitterSound::Spray;
        if (n.find("cut") != std::string::npos || n.find("harvest") != std::string::npos ||
            n.find("thresh") != std::string::npos)
            return EmitterSound::Cut;
        if (n.find("grain") != std::string::npos || n.find("wheat") != std::string::npos)
            return EmitterSound::Grain;
    }
    return EmitterSound::None;
}

std::unique_ptr<DesktopLayer> makeAudioLayer(Runtime& rt) {
    return std::make_unique<AudioLayer>(rt);
}

// The pointer leads into the layer itself: its values change each frame and it dangles once the
// layer is destroyed.
const SynthParams* liveParams() {
    return g_live ? &g_live->params() : nullptr;
}

void playSound(const std::string& name) {
    // play() clicks for every name but "chime", so the two silent names have to be stopped here.
    if (!g_live || name.empty() || name == "none") return;
    g_live->play(name);
}

int chimesPlayed() {
    return g_live ? g_live->chimes() : 0;
}

} // namespace engine::audio
