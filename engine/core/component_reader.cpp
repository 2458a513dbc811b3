// Component kinds of scene files: how each is made and how its keys are read.
#include "engine/core/behaviour.hpp"
#include "engine/core/components.hpp"
#include "engine/core/scene_reader.hpp"

#include <map>
#include <memory>
#include <set>

namespace engine::sceneload {

// ---- components -----------------------------------------------------------------------------

namespace {

using Reader = std::function<void(Component&, const std::string&, const Json&, const Place&, LoadContext&)>;

struct Kind {
    std::function<std::unique_ptr<Component>()> make;
    Reader read;
};

template <class T> T& as(Component& c) {
    return static_cast<T&>(c);
}

void animClips(Animator& a, const Json& v, const Place& at, LoadContext& ctx) {
    expectObject(v, at);
    a.clips.clear();
    for (auto& [trigger, def] : v.items()) {
        if (trigger == "//") continue;
        Place cp = at.at(trigger);
        expectObject(def, cp);
        AnimClip clip;
        clip.name = trigger;
        for (auto& [k, cv] : def.items()) {
            Place kp = cp.at(k);
            if (k == "//") continue;
            if (k == "duration")
                clip.duration = number(cv, kp);
            else if (k == "loop")
                clip.loop = flag(cv, kp);
            else if (k == "tracks") {
                expectArray(cv, kp);
                for (size_t t = 0; t < cv.size(); ++t) {
                    Place tp = kp.at(t);
                    expectObject(cv[t], tp);
                    AnimTrack track;
                    for (auto& [tk, tv] : cv[t].items()) {
                        Place tkp = tp.at(tk);
                        if (tk == "//") continue;
                        if (tk == "target") {
                            track.target = text(tv, tkp);
                            ctx.requireChild(track.target, tkp, a.owner());
                        } else if (tk == "keys") {
                            expectArray(tv, tkp);
                            for (size_t i = 0; i < tv.size(); ++i) {
                                Place ip = tkp.at(i);
                                expectObject(tv[i], ip);
                                AnimKey key;
                                for (auto& [ak, av] : tv[i].items()) {
                                    Place ap = ip.at(ak);
                                    if (ak == "//") continue;
                                    if (ak == "t")
                                        key.t = number(av, ap);
                                    else if (ak == "position")
                                        key.position = vec3(av, ap), key.hasPosition = true;
                                    else if (ak == "rotation")
                                        key.rotation = eulerDegrees(av, ap), key.hasRotation = true;
                                    else if (ak == "quat")
                                        key.rotation = quaternion(av, ap), key.hasRotation = true;
                                    else if (ak == "scale")
                                        key.scale = vec3(av, ap), key.hasScale = true;
                                    else
                                        unknownKey("an animation key", ak, ap);
                                }
                                if (!track.keys.empty() && key.t < track.keys.back().t)
                                    fail(ip.at("t"), "key times must not decrease (" + std::to_string(key.t) +
                                                         " after " + std::to_string(track.keys.back().t) +
                                                         ")");
                                track.keys.push_back(key);
                            }
                        } else {
                            unknownKey("an animation track", tk, tkp);
                        }
                    }
                    clip.tracks.push_back(std::move(track));
                }
            } else {
                unknownKey("an animation clip", k, kp);
            }
        }
        a.clips[trigger] = std::move(clip);
    }
}

void buttonBindings(Button& b, const Json& v, const Place& at, LoadContext& ctx) {
    expectArray(v, at);
    b.bindings.assign(v.size(), ButtonBinding{});
    for (size_t i = 0; i < v.size(); ++i) {
        Place bp = at.at(i);
        expectObject(v[i], bp);
        const Json* target = nullptr;
        ButtonBinding& bind = b.bindings[i];
        for (auto& [k, bv] : v[i].items()) {
            Place kp = bp.at(k);
            if (k == "//") continue;
            if (k == "target")
                target = &bv;
            else if (k == "class")
                bind.cls = text(bv, kp);
            else if (k == "method")
                bind.method = text(bv, kp);
            else if (k == "arg")
                bind.arg = whole(bv, kp), bind.hasArg = true;
            else
                unknownKey("a button binding", k, kp);
        }
        if (!target || target->is_null()) fail(bp, "a button binding needs a \"target\" path");
        if (bind.cls.empty()) fail(bp, "a button binding needs a \"class\"");
        if (bind.method.empty()) fail(bp, "a button binding needs a \"method\"");
        Button* button = &b;
        ctx.defer(*target, bp.at("target"), b.owner(), [button, i, bp](GameObject& t) {
            ButtonBinding& bd = button->bindings[i];
            const ClassInfo* found = nullptr;
            for (auto& c : t.components())
                if (auto* beh = dynamic_cast<Behaviour*>(c.get()); beh && bd.cls == beh->classInfo().name)
                    found = &beh->classInfo();
            if (!found) fail(bp.at("class"), "object '" + t.path() + "' has no behaviour of class " + bd.cls);
            const HandlerInfo* h = found->handler(bd.method);
            if (!h) fail(bp.at("method"), "class " + bd.cls + " has no handler '" + bd.method + "'");
            if (h->takesInt && !bd.hasArg)
                fail(bp, "handler " + bd.cls + "." + bd.method + " takes an int: give \"arg\"");
            if (!h->takesInt && bd.hasArg)
                fail(bp.at("arg"), "handler " + bd.cls + "." + bd.method + " takes no argument");
            bd.target = &t;
        });
    }
}

void deferObject(GameObject*& slot, const Json& v, const Place& at, Component& c, LoadContext& ctx) {
    GameObject** p = &slot;
    ctx.defer(v, at, c.owner(), [p](GameObject& o) { *p = &o; });
}

const std::map<std::string, Kind>& kinds() {
    static const std::map<std::string, Kind> table = {
        {"BoxCollider",
         {[] { return std::make_unique<BoxCollider>(); },
          [](Component& c, const std::string& k, const Json& v, const Place& at, LoadContext&) {
              auto& x = as<BoxCollider>(c);
              if (k == "size")
                  x.size = vec3(v, at);
              else if (k == "center")
                  x.center = vec3(v, at);
              else if (k == "trigger")
                  x.trigger = flag(v, at);
              else
                  unknownKey("BoxCollider", k, at);
          }}},
        {"ShapeCollider",
         {[] { return std::make_unique<ShapeCollider>(); },
          [](Component& c, const std::string& k, const Json& v, const Place& at, LoadContext&) {
              auto& x = as<ShapeCollider>(c);
              if (k == "shape")
                  x.shape = oneOf(v, at, {"plane", "box", "cylinder"});
              else if (k == "size")
                  x.size = vec3(v, at);
              else if (k == "center")
                  x.center = vec3(v, at);
              else
                  unknownKey("ShapeCollider", k, at);
          }}},
        {"RigidBody",
         {[] { return std::make_unique<RigidBody>(); },
          [](Component& c, const std::string& k, const Json& v, const Place& at, LoadContext&) {
              auto& x = as<RigidBody>(c);
              if (k == "mass")
                  x.mass = number(v, at);
              else if (k == "kinematic")
                  x.setKinematic(flag(v, at));
              else if (k == "centerOfMass")
                  x.centerOfMass = vec3(v, at);
              else
                  unknownKey("RigidBody", k, at);
          }}},
        {"VehicleController",
         {[] { return std::make_unique<VehicleController>(); },
          [](Component& c, const std::string& k, const Json& v, const Place& at, LoadContext& ctx) {
              auto& x = as<VehicleController>(c);
              if (k == "model")
                  x.model = oneOf(v, at, {"tractor", "harvester", "lorry"});
              else if (k == "hitch")
                  deferObject(x.hitch, v, at, c, ctx);
              else
                  unknownKey("VehicleController", k, at);
          }}},
        {"VehicleCamera",
         {[] { return std::make_unique<VehicleCamera>(); },
          [](Component& c, const std::string& k, const Json& v, const Place& at, LoadContext& ctx) {
              auto& x = as<VehicleCamera>(c);
              if (k == "follow")
                  deferObject(x.follow, v, at, c, ctx);
              else if (k == "distance")
                  x.distance = number(v, at);
              else if (k == "height")
                  x.height = number(v, at);
              else if (k == "lookHeight")
                  x.lookHeight = number(v, at);
              else if (k == "smoothing")
                  x.smoothing = number(v, at);
              else
                  unknownKey("VehicleCamera", k, at);
          }}},
        {"Camera",
         {[] { return std::make_unique<Camera>(); },
          [](Component& c, const std::string& k, const Json& v, const Place& at, LoadContext&) {
              auto& x = as<Camera>(c);
              if (k == "fov")
                  x.fovDeg = number(v, at);
              else if (k == "near")
                  x.zNear = number(v, at);
              else if (k == "far")
                  x.zFar = number(v, at);
              else if (k == "depth")
                  x.depth = whole(v, at);
              else
                  unknownKey("Camera", k, at);
          }}},
        {"MeshRenderer",
         {[] { return std::make_unique<MeshRenderer>(); },
          [](Component& c, const std::string& k, const Json& v, const Place& at, LoadContext& ctx) {
              auto& x = as<MeshRenderer>(c);
              if (k == "mesh")
                  x.mesh = oneOf(v, at,
                                 {"box", "cylinder", "cone", "sphere", "plane", "capsule", "wheel", "crop"});
              else if (k == "material")
                  x.material = ctx.material(v, at);
              else if (k == "shadows")
                  x.castShadows = flag(v, at);
              else
                  unknownKey("MeshRenderer", k, at);
          }}},
        {"Animator",
         {[] { return std::make_unique<Animator>(); },
          [](Component& c, const std::string& k, const Json& v, const Place& at, LoadContext& ctx) {
              if (k == "clips")
                  animClips(as<Animator>(c), v, at, ctx);
              else
                  unknownKey("Animator", k, at);
          }}},
        {"ParticleEmitter",
         {[] { return std::make_unique<ParticleEmitter>(); },
          [](Component& c, const std::string& k, const Json& v, const Place& at, LoadContext&) {
              auto& x = as<ParticleEmitter>(c);
              if (k == "rate")
                  x.rate = number(v, at);
              else if (k == "lifetime")
                  x.lifetime = number(v, at);
              else if (k == "speed")
                  x.speed = number(v, at);
              else if (k == "spread")
                  x.spread = number(v, at);
              else if (k == "size")
                  x.size = number(v, at);
              else if (k == "gravity")
                  x.gravity = number(v, at);
              else if (k == "direction")
                  x.direction = vec3(v, at);
              else if (k == "colour")
                  x.colour = colour(v, at);
              else if (k == "playOnStart")
                  x.playOnStart = flag(v, at);
              else
                  unknownKey("ParticleEmitter", k, at);
          }}},
        {"MiniMap",
         {[] { return std::make_unique<MiniMap>(); },
          [](Component& c, const std::string& k, const Json& v, const Place& at, LoadContext& ctx) {
              auto& x = as<MiniMap>(c);
              if (k == "truck1")
                  deferObject(x.truck1, v, at, c, ctx);
              else if (k == "truck2")
                  deferObject(x.truck2, v, at, c, ctx);
              else if (k == "target")
                  deferObject(x.target, v, at, c, ctx);
              else if (k == "size")
                  x.size = number(v, at);
              else if (k == "range")
                  x.range = number(v, at);
              else if (k == "followChased")
                  x.followChased = flag(v, at);
              else
                  unknownKey("MiniMap", k, at);
          }}},
        {"UiRect",
         {[] { return std::make_unique<UiRect>(); },
          [](Component& c, const std::string& k, const Json& v, const Place& at, LoadContext&) {
              auto& x = as<UiRect>(c);
              if (k == "anchor")
                  vec2(v, at, x.anchor);
              else if (k == "pivot")
                  vec2(v, at, x.pivot);
              else if (k == "offset")
                  vec2(v, at, x.offset);
              else if (k == "size")
                  vec2(v, at, x.size);
              else if (k == "stretch")
                  x.stretch = flag(v, at);
              else if (k == "layer")
                  x.layer = whole(v, at);
              else
                  unknownKey("UiRect", k, at);
          }}},
        {"Image",
         {[] { return std::make_unique<Image>(); },
          [](Component& c, const std::string& k, const Json& v, const Place& at, LoadContext&) {
              auto& x = as<Image>(c);
              if (k == "colour")
                  x.colour = colour(v, at);
              else if (k == "sprite")
                  x.sprite = text(v, at);
              else if (k == "rounding")
                  x.rounding = number(v, at);
              else if (k == "blocksInput")
                  x.blocksInput = flag(v, at);
              else
                  unknownKey("Image", k, at);
          }}},
        {"TextLabel",
         {[] { return std::make_unique<TextLabel>(); },
          [](Component& c, const std::string& k, const Json& v, const Place& at, LoadContext&) {
              auto& x = as<TextLabel>(c);
              if (k == "text")
                  x.text = text(v, at);
              else if (k == "fontSize")
                  x.fontSize = number(v, at);
              else if (k == "colour")
                  x.colour = colour(v, at);
              else if (k == "align") {
                  x.align = whole(v, at);
                  if (x.align < -1 || x.align > 1) fail(at, "align is -1 (left), 0 (centre) or 1 (right)");
              } else
                  unknownKey("TextLabel", k, at);
          }}},
        {"Slider",
         {[] { return std::make_unique<Slider>(); },
          [](Component& c, const std::string& k, const Json& v, const Place& at, LoadContext&) {
              auto& x = as<Slider>(c);
              // "value" is applied after every other key (see readComponent), so it
              // is clamped to the final range.
              if (k == "min")
                  x.min = number(v, at);
              else if (k == "max")
                  x.max = number(v, at);
              else if (k == "full")
                  x.full = number(v, at);
              else if (k == "interactable")
                  x.interactable = flag(v, at);
              else if (k == "fill")
                  x.fill = colour(v, at);
              else
                  unknownKey("Slider", k, at);
          }}},
        {"SoundCue",
         {[] { return std::make_unique<SoundCue>(); },
          [](Component& c, const std::string& k, const Json& v, const Place& at, LoadContext&) {
              auto& x = as<SoundCue>(c);
              if (k == "sound")
                  x.sound = text(v, at);
              else if (k == "loop")
                  x.loop = flag(v, at);
              else
                  unknownKey("SoundCue", k, at);
          }}},
        {"Button",
         {[] { return std::make_unique<Button>(); },
          [](Component& c, const std::string& k, const Json& v, const Place& at, LoadContext& ctx) {
              auto& x = as<Button>(c);
              if (k == "label")
                  x.label = text(v, at);
              else if (k == "sound")
                  x.sound = text(v, at);
              else if (k == "onClick")
                  buttonBindings(x, v, at, ctx);
              else if (k == "primary")
                  x.primary = flag(v, at);
              else
                  unknownKey("Button", k, at);
          }}},
    };
    return table;
}

} // namespace

bool isComponentType(const std::string& type) {
    return kinds().count(type) != 0;
}

Component& readComponent(GameObject& obj, const std::string& type, const Layered& keys, LoadContext& ctx) {
    auto kind = kinds().find(type);
    Component& c = obj.addComponent(kind->second.make());
    const Json* sliderValue = nullptr;
    Place sliderPlace;
    bool enabled = true;
    std::set<std::string> given; // keys with a value that is not null
    forEachKey(keys, [&](const std::string& k, const Json& v, const Place& at) {
        if (k == "type") return;
        if (!v.is_null()) given.insert(k);
        if (k == "enabled")
            enabled = flag(v, at);
        else if (k == "value" && type == "Slider")
            sliderValue = &v, sliderPlace = at;
        else
            kind->second.read(c, k, v, at, ctx);
    });
    if (sliderValue) {
        auto& s = static_cast<Slider&>(c);
        if (s.min > s.max) fail(sliderPlace, "the slider's min is above its max");
        s.setValue(number(*sliderValue, sliderPlace));
    }
    // References an engine component cannot do without: missing, it would do nothing, silently.
    auto need = [&](const char* key, const char* what) {
        if (!given.count(key))
            fail(keys.front().second,
                 "a " + type + " needs \"" + key + "\" (" + what + "), and none is given or it is null");
    };
    if (type == "VehicleCamera") need("follow", "the path of the vehicle it follows");
    if (type == "VehicleController" && static_cast<VehicleController&>(c).model == "lorry")
        need("hitch", "the path of the hitch a lorry hangs from");
    if (type == "MiniMap" && !static_cast<MiniMap&>(c).followChased)
        need("target", "the path of the object it shows until the store picks a truck, or followChased true");
    if (!enabled) c.setEnabled(false);
    return c;
}

} // namespace engine::sceneload
