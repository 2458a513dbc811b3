// The component models of the runtime. Each holds its state here, headless; the physics,
// rendering, UI and audio modules simulate and draw them (they observe the models through the
// Runtime's System hooks and the components' live flags). Scene files name them by kindName().
#pragma once

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Behaviour;

struct Colour {
    // 0..1 floats; scene files and checks use 0..255 levels.
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Colour&) const = default;
};

// ---- physics models -------------------------------------------------------------------------

// A box, solid or trigger. Its enabled flag takes it out of the world without leave callbacks.
class BoxCollider : public Component {
public:
    const char* kindName() const override { return "BoxCollider"; }
    Vec3 center;        // local offset
    Vec3 size{1, 1, 1}; // local size, scaled by the object's world scale
    bool trigger = false;
    // Opaque slot for the physics module.
    void* physicsHandle = nullptr;
};

// Other shapes the world needs: the ground plane/heightfield, cylinders, hulls. `shape` names
// it ("plane", "box", "cylinder"); parameters in `size`.
class ShapeCollider : public Component {
public:
    const char* kindName() const override { return "ShapeCollider"; }
    std::string shape = "plane";
    Vec3 center;
    Vec3 size{1, 1, 1};
    void* physicsHandle = nullptr;
};

class RigidBody : public Component {
public:
    const char* kindName() const override { return "RigidBody"; }
    bool kinematic() const { return m_kinematic; }
    // Switchable at run time without a jump; the physics module hands the velocity back.
    void setKinematic(bool k);
    float mass = 1000;
    Vec3 velocity; // world linear velocity, mirrored by physics each step
    Vec3 angularVelocity;
    Vec3 centerOfMass{0, -0.3f, 0};
    void* physicsHandle = nullptr;

private:
    bool m_kinematic = false;
};

// Drivable vehicle. Disabled: no input reaches it and it brakes to rest.
class VehicleController : public Component {
public:
    const char* kindName() const override { return "VehicleController"; }
    std::string model = "tractor"; // tuning preset: "tractor", "harvester", "lorry"
    // Controls for this frame, each -1..1 (brake 0..1). Written by the input layer or the
    // autopilot; ignored while disabled.
    float throttle = 0, steer = 0, brake = 0;
    float speedKmh = 0; // signed forward speed, mirrored by physics
    // Optional object a trailer hangs from (hitch). Set by the scene.
    GameObject* hitch = nullptr;
    void* physicsHandle = nullptr;
};

// Chase camera following a vehicle from behind and above.
class VehicleCamera : public Component {
public:
    const char* kindName() const override { return "VehicleCamera"; }
    GameObject* follow = nullptr;
    float distance = 9, height = 4.5f, lookHeight = 1.2f, smoothing = 4;

    // How every chase camera frames its vehicle, one choice for the program (the player's
    // setting "camera.view"): Near, the camera's own distance and height; Far, half as far again
    // and higher; Cab, from the driver's seat; Above, high over what the vehicle pulls.
    enum class View { Near, Far, Cab, Above };
    static View& view();
    static const char* viewName(View v);
    // False for an unknown name.
    static bool viewByName(const std::string& name, View& out);
    static View nextView(View v);
};

// Global vehicle settings (one per process, reset on restart).
struct VehicleSettings {
    enum class Scheme { Buttons, Wheel, Tilt };
    bool steeringWheel = false;
    bool tilt = false;
    Scheme scheme() const { return tilt ? Scheme::Tilt : (steeringWheel ? Scheme::Wheel : Scheme::Buttons); }
    static VehicleSettings& global();
};

// ---- rendering models -----------------------------------------------------------------------

class Material {
public:
    std::string name;
    Colour colour;
    std::string texture; // procedural texture name ("", "rows", "lines", "seed", "grass", ...)
    // Kept by the runtime rather than the scene (a scene file's `"shared": true`): every scene
    // that names it uses the one material, so a colour given in one scene shows in the next.
    bool shared = false;
};

class MeshRenderer : public Component {
public:
    const char* kindName() const override { return "MeshRenderer"; }
    std::string mesh = "box";     // box, cylinder, cone, sphere, plane, capsule, wheel
    Material* material = nullptr; // shared material, owned by the scene
    bool castShadows = true;
};

class Camera : public Component {
public:
    const char* kindName() const override { return "Camera"; }
    float fovDeg = 60, zNear = 0.3f, zFar = 600;
    int depth = 0; // the live camera with the highest depth renders the view
};

// Keyframed clips of local placement, played by named triggers.
struct AnimKey {
    float t = 0;
    bool hasPosition = false, hasRotation = false, hasScale = false;
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
};
struct AnimTrack {
    std::string target; // child path relative to the animator's object ("" = itself)
    std::vector<AnimKey> keys;
};
struct AnimClip {
    std::string name;
    float duration = 1;
    bool loop = false;
    std::vector<AnimTrack> tracks;
};

class Animator : public Component {
public:
    const char* kindName() const override { return "Animator"; }
    // Fire and reset named triggers. Counted whether or not the object is on.
    void fire(const std::string& trigger);
    void reset(const std::string& trigger);
    int firedCount(const std::string& trigger) const;
    // trigger name -> clip it plays
    std::map<std::string, AnimClip> clips;
    // Playback state (advanced by the runtime after late frame ticks, scaled time, while the
    // animator is live). A clip that does not loop holds its last pose and stops playing.
    std::string playing;
    double clipTime = 0;
    void advance(double dt);
    // Called on every fire(), whatever the runtime (the scenario runner counts across restarts).
    inline static std::function<void(Animator&, const std::string&)> onFire;
    // Called on every reset(), likewise.
    inline static std::function<void(Animator&, const std::string&)> onReset;

private:
    std::map<std::string, int> m_fired;
};

class ParticleEmitter : public Component {
public:
    const char* kindName() const override { return "ParticleEmitter"; }
    void play() { m_playing = true; }
    void stop() { m_playing = false; }
    bool playing() const { return m_playing; }
    bool playOnStart = false;
    float rate = 60;       // particles per second
    float lifetime = 1.2f; // seconds
    float speed = 2, spread = 0.3f, size = 0.12f, gravity = -2;
    Vec3 direction{0, 1, 0};
    Colour colour{1, 0.9f, 0.5f, 1};

private:
    bool m_playing = false;
};

// Follows the first or second truck by the store's "Truck" key (1 or 2), read each frame; any
// other value leaves the scene's target.
class MiniMap : public Component {
public:
    const char* kindName() const override { return "MiniMap"; }
    std::string key = "Truck"; // store int read each frame while live: 1 truck1, 2 truck2
    GameObject* truck1 = nullptr;
    GameObject* truck2 = nullptr;
    GameObject* target = nullptr; // the scene's target until the key says otherwise
    // The scene's target is whichever vehicle the view's chase camera follows (the live
    // VehicleCamera whose Camera has the highest depth), looked up each frame.
    bool followChased = false;
    float size = 180, range = 120;
    int toldUnset = 0; // the truck (1, 2) whose missing reference was last reported, 0 none
};

// ---- UI models ------------------------------------------------------------------------------

// Placement of a UI element inside its parent's rectangle (or the window), in reference pixels
// of a 1280 x 720 canvas scaled to the window.
class UiRect : public Component {
public:
    const char* kindName() const override { return "UiRect"; }
    float anchor[2] = {0.5f, 0.5f}; // point of the parent rect, 0..1 (0,0 = top left)
    float pivot[2] = {0.5f, 0.5f};  // point of this rect placed on the anchor
    float offset[2] = {0, 0};       // pixels from the anchor
    float size[2] = {100, 40};      // pixels
    bool stretch = false;           // fill the parent (offset/size ignored)
    int layer = 0;                  // higher draws on top of siblings
};

class Image : public Component {
public:
    const char* kindName() const override { return "Image"; }
    Colour colour{1, 1, 1, 1};
    std::string sprite; // optional named procedural sprite ("", "arrow", "wheel", "round")
    float rounding = 8;
    bool blocksInput = true; // a panel swallows presses to what lies below
};

class TextLabel : public Component {
public:
    const char* kindName() const override { return "TextLabel"; }
    std::string text;
    float fontSize = 28;
    Colour colour{1, 1, 1, 1};
    int align = 0; // -1 left, 0 centre, 1 right
};

class Slider : public Component {
public:
    const char* kindName() const override { return "Slider"; }
    float value() const { return m_value; }
    void setValue(float v); // clamped to [min, max]
    float min = 0, max = 1;
    // Where the bar reads full, for a value that runs on past the end of the work (0: max); the
    // fill stops at the end of the bar.
    float full = 0;
    // The fraction of the bar filled, 0..1.
    float filled() const;
    bool interactable = false; // progress bars are not draggable
    Colour fill{0.3f, 0.8f, 0.2f, 1};

private:
    float m_value = 0;
};

struct ButtonBinding {
    GameObject* target = nullptr; // object carrying the behaviour
    std::string cls;              // behaviour class on it
    std::string method;           // handler name
    bool hasArg = false;
    int arg = 0;
};

class Button : public Component {
public:
    const char* kindName() const override { return "Button"; }
    std::vector<ButtonBinding> bindings;
    std::string label;
    std::string sound = "click";
    // The main action of its panel: the first Tab goes to it, and Enter with nothing focused
    // presses it (the topmost such button that can be pressed).
    bool primary = false;
    // Runs every binding in order, each inside the runtime's error boundary.
    void press();
};

// A sound that plays when its object comes on: once (`loop` false: a cue such as "chime"), or
// for as long as it stays on (`loop` true: "work", the rumble of an implement in the ground).
class SoundCue : public Component {
public:
    const char* kindName() const override { return "SoundCue"; }
    std::string sound = "chime";
    bool loop = false;
};

// Global audio volume, 1 when the application starts.
struct Audio {
    static float volume();
    static void setVolume(float v);
};

} // namespace engine
