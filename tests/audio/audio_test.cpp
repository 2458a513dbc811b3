// The synthesised sounds, the emitter naming rule and the audio layer without a sound device.
#include "engine/audio/audio.hpp"
#include "engine/audio/synth.hpp"
#include "engine/core/log.hpp"
#include "engine/core/settings.hpp"
#include "engine/physics/physics.hpp"

#include "tests/ui/ui_fixture.hpp"

#include <SDL.h>
#include <cmath>
#include <cstdlib>
#include <vector>

using engine::audio::EmitterSound;
using engine::audio::Synth;
using engine::audio::SynthParams;

namespace uitest {
namespace {

constexpr int kRate = 48000;

// The synth goes on from where the last call stopped. Tests use this to render a stretch, throw it
// away and measure the next one.
std::vector<float> render(Synth& s, double seconds) {
    std::vector<float> out(static_cast<size_t>(seconds * kRate));
    s.render(out.data(), static_cast<int>(out.size()));
    return out;
}

// The squares are summed in double, and an empty buffer gives 0 instead of a division by zero.
double rms(const std::vector<float>& v) {
    double sum = 0;
    for (float x : v)
        sum += double(x) * x;
    return v.empty() ? 0 : std::sqrt(sum / double(v.size()));
}

// The repeat period in samples: the first autocorrelation peak past the main lobe.
int period(const std::vector<float>& v) {
    // The largest index read is 11999 + 5999, so `v` needs at least 17999 samples; half a second
    // gives 24000. Lags below 6000 reach down to about 8 Hz.
    const int n = 12000;
    double e0 = 0;
    for (int i = 0; i < n; ++i)
        e0 += double(v[i]) * v[i];
    bool left = false;
    double prev = 1;
    for (int lag = 1; lag < 6000; ++lag) {
        double r = 0;
        for (int i = 0; i < n; ++i)
            r += double(v[i]) * v[i + lag];
        // Scales the value so that lag 0 would be 1. Silence gives 0 / 0 here, no comparison below
        // holds, and the result is -1.
        r /= e0;
        // Near lag 0 a sound always resembles itself, so the value must first drop below 0.3.
        // After that the first fall from above 0.7 marks the peak one lag back: 0.95 at lag 200
        // and 0.93 at 201 return 200.
        if (r < 0.3) left = true;
        if (left && r > 0.7 && r < prev) return lag - 1;
        prev = r;
    }
    return -1;
}

TEST(Synth, EnginePitchRisesWithSpeed) {
    auto periodAt = [](float kmh) {
        // A new synth for each speed, so no pitch is carried over from the last one.
        Synth s(kRate);
        SynthParams p;
        p.engineOn = true;
        p.speedKmh = kmh;
        s.setParams(p);
        render(s, 1.5); // let the pitch glide settle
        return period(render(s, 0.5));
    };
    int idle = periodAt(0), driving = periodAt(25), reversing = periodAt(-25);
    ASSERT_GT(idle, 0);
    ASSERT_GT(driving, 0);
    // The period shrinks as the pitch grows, so idle over driving in periods equals driving over
    // idle in pitch.
    EXPECT_NEAR(double(idle) / driving, Synth::enginePitch(25) / Synth::enginePitch(0), 0.1);
    EXPECT_NEAR(reversing, driving, 3); // backwards sounds as fast as forwards
}

TEST(Synth, EachSoundPlaysOnlyWhenAskedAndVolumeScalesAll) {
    struct Case {
        const char* what;
        SynthParams p;
    };
    SynthParams none, engine, spray, cut, grain;
    engine.engineOn = true;
    spray.spray = true;
    cut.cut = true;
    grain.grain = true;
    for (const Case& c : {Case{"silence", none}, Case{"engine", engine}, Case{"spray", spray},
                          Case{"cut", cut}, Case{"grain", grain}}) {
        Synth full(kRate), half(kRate), muted(kRate);
        SynthParams h = c.p, m = c.p;
        h.volume = 0.5f;
        m.volume = 0;
        full.setParams(c.p);
        half.setParams(h);
        muted.setParams(m);
        // The first half second is thrown away, so that levels still settling do not upset the
        // ratios measured below.
        for (Synth* s : {&full, &half, &muted})
            render(*s, 0.5);
        double a = rms(render(full, 0.5)), b = rms(render(half, 0.5)), z = rms(render(muted, 0.5));
        // Silence must be exactly 0, and the case ends here because b / a would divide by that 0.
        if (std::string(c.what) == "silence") {
            EXPECT_EQ(a, 0) << c.what;
            continue;
        }
        EXPECT_GT(a, 0.01) << c.what;
        EXPECT_NEAR(b / a, 0.5, 0.06) << c.what;
        EXPECT_LT(z, 1e-5) << c.what;
    }
}

TEST(Synth, AClickIsShortAndEverythingAtOnceStaysInRange) {
    Synth s(kRate);
    s.click();
    std::vector<float> v = render(s, 0.2);
    // `first` is the opening 20 ms (960 samples) and `later` starts at 100 ms. The click must have
    // ended fully by then, not merely faded.
    std::vector<float> first(v.begin(), v.begin() + kRate / 50), later(v.begin() + kRate / 10, v.end());
    EXPECT_GT(rms(first), 0.02);
    EXPECT_EQ(rms(later), 0);

    SynthParams all;
    all.engineOn = all.spray = all.cut = all.grain = true;
    all.speedKmh = 40;
    all.volume = 3; // beyond range: treated as full
    s.setParams(all);
    // A new click every 50 ms for one second on top of the four loops is the loudest mix tried
    // here.
    for (int i = 0; i < 20; ++i) {
        s.click();
        for (float x : render(s, 0.05))
            ASSERT_LE(std::fabs(x), 1.0f);
    }
}

class SoundTest : public UiTest {};

TEST_F(SoundTest, NearestMatchingNameChoosesTheLoop) {
    struct Case {
        std::vector<const char*> chain; // outermost first; the emitter is the last
        EmitterSound want;
    };
    // A name one level above the emitter still counts, while one four levels above does not. In
    // the GrainPipe case the parent decides before Harvester is reached.
    const Case cases[] = {
        {{"SprayEffect"}, EmitterSound::Spray},
        {{"Tractor", "PesticideTank", "Particles"}, EmitterSound::Spray},
        {{"Harvester", "Blades"}, EmitterSound::Cut},
        {{"CutterHead"}, EmitterSound::Cut},
        {{"GrainDust"}, EmitterSound::Grain},
        {{"wheat_pour"}, EmitterSound::Grain},
        {{"Harvester", "GrainPipe", "Stream"}, EmitterSound::Grain}, // the nearer name wins
        {{"Spray", "A", "B", "C", "Smoke"}, EmitterSound::None},     // too far up
        {{"Exhaust"}, EmitterSound::None},
    };
    for (const Case& c : cases) {
        // Starts as null, so the first name becomes a root object. After the loop it points to the
        // innermost one, which gets the emitter.
        engine::GameObject* parent = nullptr;
        for (const char* n : c.chain)
            parent = &pending->createObject(n, parent);
        auto& e = parent->add<engine::ParticleEmitter>();
        std::string path = parent->path();
        EXPECT_EQ(engine::audio::emitterSound(e.owner()), c.want) << path;
    }
}

TEST_F(SoundTest, TheLayerPlaysWhatTheSceneShows) {
    engine::physics::install(*rt);
    engine::GameObject& tractor = pending->createObject("Tractor");
    tractor.add<engine::RigidBody>();
    tractor.add<engine::BoxCollider>();
    auto& vc = tractor.add<engine::VehicleController>();
    engine::GameObject& tank = pending->createObject("SprayTank", &tractor);
    auto& spray = pending->createObject("Nozzle", &tank).add<engine::ParticleEmitter>();
    auto& dust = pending->createObject("GrainDust").add<engine::ParticleEmitter>();
    activate();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The driver variable matters while the layer starts, so it is set just before and removed
    // just after. The dummy driver needs no sound hardware.
    auto layer = engine::audio::makeAudioLayer(*rt);
    ::unsetenv("SDL_AUDIODRIVER");
    // beforeFrame carries the scene's state into the live parameters. They are returned as a copy,
    // so an earlier `p` does not change with the next frame.
    auto now = [&] {
        layer->beforeFrame();
        return *engine::audio::liveParams();
    };
    vc.speedKmh = -12;
    spray.play();
    SynthParams p = now();
    EXPECT_TRUE(p.engineOn);
    // The sign is kept on the way to the synth, which makes reversing sound like driving forwards.
    EXPECT_FLOAT_EQ(p.speedKmh, -12);
    EXPECT_TRUE(p.spray);
    EXPECT_FALSE(p.cut || p.grain);

    dust.play(); // playing, but its object is off: silent
    dust.owner().setActive(false);
    // The nozzle itself stays on and playing; switching off its parent must be enough to silence
    // it.
    tank.setActive(false);
    engine::Audio::setVolume(0.25f);
    p = now();
    EXPECT_FALSE(p.spray || p.grain);
    // The game's sound switch times the player's master volume (70 % unless set).
    EXPECT_FLOAT_EQ(p.volume, 0.25f * 0.7f);
    EXPECT_FLOAT_EQ(p.effects, 0.8f);
    rt->settings().change("audio.master", "40");
    rt->settings().change("audio.effects", "0");
    p = now();
    // Settings are texts in percent, so "40" means 0.4 and the volume is 0.25 * 0.4 = 0.1. The
    // change must show on the next frame without a new layer.
    EXPECT_FLOAT_EQ(p.volume, 0.25f * 0.4f);
    EXPECT_EQ(p.effects, 0);

    dust.owner().setActive(true);
    // Grain has to be heard first, or its silence during the pause below would prove nothing.
    EXPECT_TRUE(now().grain);
    rt->time().timeScale = 0; // paused: the engine idles, the work is silent
    p = now();
    EXPECT_TRUE(p.engineOn);
    // The vehicle still reports -12, so the 0 comes from the pause.
    EXPECT_EQ(p.speedKmh, 0);
    EXPECT_FALSE(p.grain);
    rt->time().timeScale = 1;

    vc.setEnabled(false); // frozen vehicle: no engine
    EXPECT_FALSE(now().engineOn);
    layer.reset();
    // The live parameters go away with the layer, so `now` must not be called from here on.
    EXPECT_EQ(engine::audio::liveParams(), nullptr);
}

TEST_F(SoundTest, WithoutASoundDeviceTheLayerRunsSilently) {
    activate();
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        auto layer = engine::audio::makeAudioLayer(*rt);
        ASSERT_NE(layer, nullptr);
        const char* driver = SDL_GetCurrentAudioDriver();
        // An unknown driver must lead to the dummy one, not to a missing layer.
        EXPECT_STREQ(driver ? driver : "(none)", "dummy");
        layer->beforeFrame();
        engine::audio::playSound("click");
        rt->frame();
    }
    ::unsetenv("SDL_AUDIODRIVER");
    // The text after << is built only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(rt->log().lines().empty()) << rt->log().lines().front();
    engine::audio::playSound("click"); // no live layer: nothing happens
}

TEST_F(SoundTest, SoundCuesPlayWhenTheirObjectComesOn) {
    engine::GameObject& panel = pending->createObject("Panel");
    panel.add<engine::SoundCue>().sound = "chime";
    engine::GameObject& icon = pending->createObject("WorkIcon");
    auto& work = icon.add<engine::SoundCue>();
    work.sound = "work";
    work.loop = true;
    // Both objects are off before the scene starts, so neither cue can sound by merely being
    // loaded.
    panel.setActive(false);
    icon.setActive(false);
    activate();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto layer = engine::audio::makeAudioLayer(*rt);
    ::unsetenv("SDL_AUDIODRIVER");
    auto now = [&] {
        layer->beforeFrame();
        return *engine::audio::liveParams();
    };
    EXPECT_EQ(engine::audio::chimesPlayed(), 0);
    EXPECT_FALSE(now().work);
    // A cue plays once each time its object comes on.
    panel.setActive(true);
    // Counted before `now` runs: switching the object on is enough to play a chime, without
    // waiting for a frame.
    EXPECT_EQ(engine::audio::chimesPlayed(), 1);
    EXPECT_FALSE(now().work);
    panel.setActive(false);
    panel.setActive(true);
    EXPECT_EQ(engine::audio::chimesPlayed(), 2);
    // A loop plays while its object stays on, and holds while the game is paused.
    icon.setActive(true);
    EXPECT_TRUE(now().work);
    rt->time().timeScale = 0;
    // The icon is still on here, so only the pause can have stopped the loop.
    EXPECT_FALSE(now().work);
    rt->time().timeScale = 1;
    icon.setActive(false);
    EXPECT_FALSE(now().work);
}

TEST(Synth, TheStartFadesInButACueSoundsAtOnce) {
    // The hum rises over the first two seconds.
    Synth s(kRate);
    SynthParams p;
    p.engineOn = true;
    s.setParams(p);
    std::vector<float> v = render(s, 2.5);
    // Compares the first fifth of a second with the last one, 9600 samples each.
    std::vector<float> start(v.begin(), v.begin() + kRate / 5), late(v.end() - kRate / 5, v.end());
    EXPECT_LT(rms(start), rms(late) * 0.25);
    // The chime is loud from its first notes, and the effects volume scales it.
    Synth a(kRate), b(kRate);
    SynthParams quiet;
    quiet.effects = 0.5f;
    b.setParams(quiet);
    // `a` keeps its initial parameters, so the ratio of 0.5 below comes from `effects` alone.
    a.chime();
    b.chime();
    std::vector<float> va = render(a, 0.3), vb = render(b, 0.3);
    EXPECT_GT(rms(va), 0.02);
    EXPECT_NEAR(rms(vb) / rms(va), 0.5, 0.05);
}

} // namespace
} // namespace uitest
