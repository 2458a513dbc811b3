/*
 * Runs keyframe playback, slider limits and button dispatch, and keeps the process-wide camera
 * view, vehicle settings and volume. An animator works in two steps: fire() picks a clip and
 * rewinds it, then repeated advance() calls write the sampled pose into the owner or its children.
 * A button press finds the behaviour on each bound object and calls it through the current
 * Runtime, which also takes the error reports.
 */
#include "engine/core/components.hpp"

#include "engine/core/behaviour.hpp"
#include "engine/core/runtime_internal.hpp"

#include <algorithm>

namespace engine {

namespace {
float g_volume = 1;
} // namespace

void RigidBody::setKinematic(bool k) {
    m_kinematic = k;
}

VehicleSettings& VehicleSettings::global() {
    static VehicleSettings s;
    return s;
}

// Handed out by reference, so an assignment through it changes the view for the whole program.
VehicleCamera::View& VehicleCamera::view() {
    static View v = View::Near;
    return v;
}

const char* VehicleCamera::viewName(View v) {
    switch (v) {
    case View::Near:
        return "near";
    case View::Far:
        return "far";
    case View::Cab:
        return "cab";
    case View::Above:
        return "above";
    }
    return "near";
}

// Compares with viewName(), so the spellings live in one place; a new view must join this list to
// be found. On failure out is left untouched.
bool VehicleCamera::viewByName(const std::string& name, View& out) {
    for (View v : {View::Near, View::Far, View::Cab, View::Above})
        if (name == viewName(v)) {
            out = v;
            return true;
        }
    return false;
}

VehicleCamera::View VehicleCamera::nextView(View v) {
    switch (v) {
    case View::Near:
        return View::Far;
    case View::Far:
        return View::Cab;
    case View::Cab:
        return View::Above;
    case View::Above:
        return View::Near;
    }
    return View::Near;
}

// ---- Animator -------------------------------------------------------------------------------

void Animator::fire(const std::string& trigger) {
    // Counted before the clip lookup: a trigger with no clip still raises firedCount() and leaves
    // the current clip running.
    ++m_fired[trigger];
    if (clips.count(trigger)) {
        playing = trigger;
        clipTime = 0;
    }
    if (onFire) onFire(*this, trigger);
}

void Animator::reset(const std::string& trigger) {
    // Triggers are consumed at once when fired, so a reset only matters to a clip that has not
    // begun: one fired in this same frame.
    if (playing == trigger && clipTime == 0) playing.clear();
    if (onReset) onReset(*this, trigger);
}

int Animator::firedCount(const std::string& trigger) const {
    auto it = m_fired.find(trigger);
    return it == m_fired.end() ? 0 : it->second;
}

namespace {
// Needs keys in ascending time. Keys without this channel are skipped, so it blends between its
// own neighbours: with keys at 0 and 2, t = 0.5 gives u = 0.25. Outside the keys the nearest one
// holds.
template <class T, class F>
T sampleKeys(const std::vector<AnimKey>& keys, float t, bool AnimKey::*has, F value, T fallback) {
    const AnimKey* prev = nullptr;
    const AnimKey* next = nullptr;
    for (const AnimKey& k : keys) {
        if (!(k.*has)) continue;
        if (k.t <= t) prev = &k;
        if (k.t >= t && !next) next = &k;
    }
    if (!prev && !next) return fallback;
    if (!prev) return value(*next, *next, 0.f);
    // Also covers t landing exactly on a key, where the division would be 0/0.
    if (!next || next == prev || next->t <= prev->t) return value(*prev, *prev, 0.f);
    return value(*prev, *next, (t - prev->t) / (next->t - prev->t));
}
} // namespace

void Animator::advance(double dt) {
    if (playing.empty()) return;
    auto it = clips.find(playing);
    if (it == clips.end()) {
        playing.clear();
        return;
    }
    const AnimClip& clip = it->second;
    clipTime += dt;
    bool finished = false;
    double t = clipTime;
    if (clip.duration <= 0) {
        t = 0;
        finished = !clip.loop;
    } else if (clip.loop) {
        // clipTime itself keeps growing; at 5 with a duration of 2 the pose is taken at 1.
        t = std::fmod(clipTime, static_cast<double>(clip.duration));
    } else if (clipTime >= clip.duration) {
        // A frame that overshoots still leaves the exact end pose.
        t = clip.duration;
        finished = true;
    }
    float ft = static_cast<float>(t);
    for (const AnimTrack& tr : clip.tracks) {
        GameObject* target = tr.target.empty() ? &owner() : owner().findChild(tr.target);
        if (!target) continue;
        // Starts from the current placement, so a channel with no keys in this track keeps its
        // value.
        Transform x = target->local();
        x.position = sampleKeys<Vec3>(
            tr.keys, ft, &AnimKey::hasPosition,
            [](const AnimKey& a, const AnimKey& b, float u) { return lerp(a.position, b.position, u); },
            x.position);
        x.rotation = sampleKeys<Quat>(
            tr.keys, ft, &AnimKey::hasRotation,
            [](const AnimKey& a, const AnimKey& b, float u) { return slerp(a.rotation, b.rotation, u); },
            x.rotation);
        x.scale = sampleKeys<Vec3>(
            tr.keys, ft, &AnimKey::hasScale,
            [](const AnimKey& a, const AnimKey& b, float u) { return lerp(a.scale, b.scale, u); }, x.scale);
        target->setLocal(x);
    }
    if (finished) playing.clear();
}

// ---- UI -------------------------------------------------------------------------------------

void Slider::setValue(float v) {
    // std::clamp requires lo <= hi, so a reversed range is put in order first.
    float lo = std::min(min, max), hi = std::max(min, max);
    m_value = std::clamp(v, lo, hi);
}

// full counts only when above min. With min 0, max 10 and full 8, a value of 6 gives 0.75 and 9
// gives 1.
float Slider::filled() const {
    const float top = full > min ? full : max;
    const float span = top - min;
    return span != 0 ? std::clamp((m_value - min) / span, 0.0f, 1.0f) : 0.0f;
}

void Button::press() {
    if (!Runtime::exists()) return;
    Runtime& rt = Runtime::current();
    std::vector<ButtonBinding> list = bindings; // a handler may rewire the button
    // A binding that fails is reported and skipped, and the later ones still run.
    for (const ButtonBinding& b : list) {
        std::string what = b.cls + "." + b.method;
        if (!b.target || b.target->destroyed()) {
            rt.impl().reportError(&owner(), "press", what + ": target not set");
            continue;
        }
        Behaviour* beh = findBehaviour(*b.target, b.cls);
        if (!beh) {
            rt.impl().reportError(b.target, "press", "no " + b.cls + " on the target of " + what);
            continue;
        }
        if (!rt.callHandler(*beh, b.method, b.hasArg ? b.arg : 0))
            rt.impl().reportError(b.target, "press", b.cls + " has no handler '" + b.method + "'");
    }
}

float Audio::volume() {
    return g_volume;
}
void Audio::setVolume(float v) {
    g_volume = v;
}

} // namespace engine
