/*
 * Builds a runtime in scenario mode with physics installed, loads a scene into it and fills that
 * scene with vehicles and boxes from code. The vehicle builders are put together from object, box
 * and body, and time moves on only through frames, with seconds converting to 60 frames each.
 * Trigger probes write to one log shared by the process, which every new Harness clears, so count
 * sees the current world's callbacks and two harnesses should not be alive together.
 */
#include "tests/physics/harness.hpp"

#include "engine/core/log.hpp"

#include <filesystem>
#include <unistd.h>

using namespace engine;

namespace phystest {

std::vector<std::string>& callbacks() {
    // Built on first use, so it is ready whatever the order of static initialisation.
    static std::vector<std::string> log;
    return log;
}

int count(const std::string& entry) {
    int n = 0;
    for (auto& e : callbacks())
        n += e == entry ? 1 : 0;
    return n;
}

void TriggerProbe::triggerEnter(BoxCollider& other) {
    ++seen;
    // The object that owns the probe comes first. When both boxes have probes, each side logs its
    // own entry.
    callbacks().push_back(owner().name() + ">" + other.owner().name());
}
void TriggerProbe::triggerLeave(BoxCollider& other) {
    ++seen;
    callbacks().push_back(owner().name() + "<" + other.owner().name());
}
VEL_CLASS_TABLE(TriggerProbe, VEL_FIELD(seen))
VEL_CLASS_TABLE(SwitchOffOnEnter, VEL_FIELD(Target))

Harness::Harness(const std::string& sceneName) {
    callbacks().clear();
    // Preferences go to a temporary folder, so tests neither read nor change the user's own.
    m_prefs = m_temp.file("prefs.json");
    Runtime::Options o;
    o.assetsDir = std::string(VELLARIA_TESTS_DIR) + "/physics/assets";
    o.prefsFile = m_prefs;
    o.scenarioMode = true;
    m_rt = std::make_unique<Runtime>(o);
    m_rt->log().quiet = true;
    physics::install(*m_rt);
    m_rt->loadNow(sceneName);
}

Harness::~Harness() {
    // Members are destroyed in reverse order of declaration, so without this m_temp would go while
    // the runtime still exists.
    m_rt.reset(); // the store's folder goes after it
}

GameObject& Harness::object(const std::string& name, Vec3 pos, GameObject* parent) {
    GameObject& o = scene().createObject(name, parent);
    o.setLocalPosition(pos);
    return o;
}

BoxCollider& Harness::box(GameObject& obj, Vec3 size, bool trigger, Vec3 center) {
    auto c = std::make_unique<BoxCollider>();
    c->size = size;
    c->trigger = trigger;
    c->center = center;
    // The object takes ownership; the cast holds because the component returned is the one just
    // added.
    return static_cast<BoxCollider&>(obj.addComponent(std::move(c)));
}

RigidBody& Harness::body(GameObject& obj, bool kinematic, float mass) {
    auto rb = std::make_unique<RigidBody>();
    rb->mass = mass;
    rb->setKinematic(kinematic);
    return static_cast<RigidBody&>(obj.addComponent(std::move(rb)));
}

GameObject& Harness::probeBox(const std::string& name, Vec3 pos, Vec3 size, bool trigger,
                              GameObject* parent) {
    GameObject& o = object(name, pos, parent);
    box(o, size, trigger);
    o.addComponent(std::unique_ptr<Component>(makeBehaviour(TriggerProbe::staticClassInfo())));
    return o;
}

GameObject& Harness::ground(float y) {
    GameObject& g = object("Ground", {0, y, 0});
    g.add<ShapeCollider>().shape = "plane";
    return g;
}

GameObject& Harness::tractor(const std::string& name, Vec3 pos, float yawDeg) {
    GameObject& t = object(name, pos);
    t.setLocalRotation(Quat::euler(0, yawDeg, 0));
    t.setTag("Tractor");
    // The solid box is raised: centred at 1.05 and 1.1 high, it spans 0.5 to 1.6 and leaves the
    // space below for the wheels.
    box(t, {1.8f, 1.1f, 3.6f}, false, {0, 1.05f, 0.1f});
    body(t, false, 4000);
    t.add<VehicleController>().model = "tractor";
    GameObject& rear = object("Attach", {0, 0.6f, -2.1f}, &t);
    rear.setTag("Attach");
    box(rear, {0.6f, 0.6f, 0.6f}, true);
    GameObject& front = object("Attach2", {0, 0.6f, 2.3f}, &t);
    front.setTag("Attach2");
    box(front, {0.6f, 0.6f, 0.6f}, true);
    GameObject& nose = object("Front", {0, 1.0f, 2.05f}, &t);
    nose.setTag("Front");
    box(nose, {1.6f, 0.8f, 0.3f}, true);
    // Bare named children at the tractor's origin, with no boxes of their own.
    for (const char* w : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"})
        object(w, {}, &t);
    return t;
}

GameObject& Harness::harvester(const std::string& name, Vec3 pos) {
    GameObject& h = object(name, pos);
    h.setTag("Harvester");
    box(h, {3.0f, 2.6f, 6.5f}, false, {0, 1.9f, 0});
    body(h, false, 9000);
    h.add<VehicleController>().model = "harvester";
    return h;
}

GameObject& Harness::lorry(const std::string& name, GameObject& hitch) {
    // The 3 m are taken along world z, not along the hitch, so the lorry lines up behind only when
    // the tractor faces +z.
    GameObject& l = object(name, hitch.position() - Vec3{0, 0, 3.0f});
    box(l, {2.2f, 1.3f, 4.6f}, false, {0, 1.3f, 0});
    body(l, false, 1500);
    auto& vc = l.add<VehicleController>();
    vc.model = "lorry";
    vc.hitch = &hitch;
    return l;
}

GameObject& Harness::camera(GameObject* follow) {
    GameObject& c = object("Camera");
    c.add<VehicleCamera>().follow = follow;
    return c;
}

void Harness::frames(int n) {
    for (int i = 0; i < n; ++i)
        m_rt->frame();
}

void Harness::seconds(double s) {
    // The half rounds to the nearest frame, since the cast alone would drop one when the product
    // lands just under a whole number; 0.5 s gives 30.
    frames(static_cast<int>(s * 60 + 0.5));
}

} // namespace phystest
