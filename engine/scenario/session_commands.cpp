// The commands of a scenario file other than the checks.
#include "engine/core/behaviour.hpp"
#include "engine/core/components.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/platform.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_loader.hpp"
#include "engine/scenario/session.hpp"

#include <climits>
#include <type_traits>

namespace engine::scenario {

namespace {

// a[0] is the command word, so the bounds count the words after it: "step" alone gives 0 and "step
// 5" gives 1. The size is unsigned, so the vector must hold at least the command word; with an
// empty one, size() - 1 would wrap round to a huge number.
void needArgs(const std::vector<Token>& a, size_t min, size_t max, const char* usage) {
    if (a.size() - 1 < min || a.size() - 1 > max) throw ScriptError(std::string("usage: ") + usage);
}

// Parses in 64 bits first, so that a value too big for int is noticed before the cast narrows it:
// 3000000000 fits std::int64_t, exceeds INT_MAX and throws.
int toInt(const std::string& word, const char* what) {
    std::int64_t v = parseInt(word, what);
    if (v < INT_MIN || v > INT_MAX) throw ScriptError(std::string(what) + ": '" + word + "' is out of range");
    return static_cast<int>(v);
}

// The first object of the chain (itself, then its parents) that is switched off, or null.
const GameObject* firstOff(const GameObject& o) {
    const GameObject* off = nullptr;
    for (const GameObject* p = &o; p; p = p->parent())
        if (!p->activeSelf()) off = p;
    return off;
}

} // namespace

// Carries out one command by comparing its first word with the built-in names in turn. Failures
// leave as exceptions: ScriptError for a line that is wrongly written, SelectError when the chosen
// object lacks what the command needs, and CommandError when the state of the game does not allow
// it. The vector must not be empty, since a[0] is read at once.
void Session::execute(const std::vector<Token>& a) {
    const std::string& cmd = a[0].text;
    if (a[0].quoted) throw ScriptError("a command name is a plain word, not a text");

    if (cmd == "expect") {
        if (a.size() < 2) throw ScriptError("usage: expect CHECK ...");
        std::vector<Token> check(a.begin() + 1, a.end());
        CheckResult r = evaluate(check);
        // An unmet check is counted and printed, not thrown, so execute returns normally and the
        // script can go on. An exception from evaluate passes both counters by.
        if (r.ok) {
            ++m_tally.passed;
        } else {
            ++m_tally.failed;
            m_print(m_file + ":" + std::to_string(m_line) + ": expected " + joinTokens(check) + ", got " +
                    r.got);
        }
    } else if (cmd == "boot") {
        needArgs(a, 0, 0, "boot");
        boot();
    } else if (cmd == "load") {
        needArgs(a, 1, 1, "load SCENE");
        try {
            // A SceneError is turned into a CommandError, so a scene that cannot be loaded is
            // reported like any other command the game could not carry out.
            runtime().loadNow(a[1].text);
        } catch (const SceneError& e) {
            throw CommandError(std::string("load: ") + e.what());
        }
    } else if (cmd == "step") {
        needArgs(a, 0, 1, "step [N]");
        // Without a number one frame is run. 0 passes the check below and asks for no frames; -1
        // is refused.
        std::int64_t n = a.size() > 1 ? parseInt(a[1].text, "step") : 1;
        if (n < 0) throw ScriptError("step: the number of frames must not be negative");
        runFrames(n);
    } else if (cmd == "wait") {
        needArgs(a, 1, 1, "wait SECONDS");
        // The seconds become frames by the frame time in force now, so a frame-time command
        // changes how many frames a later wait of the same length takes.
        runFrames(waitFrames(parseNumber(a[1].text, "wait"), m_frameTime));
    } else if (cmd == "wait-until") {
        waitUntil(a);
    } else if (cmd == "restart" || cmd == "kill") {
        needArgs(a, 0, 0, cmd == "restart" ? "restart" : "kill");
        // This flag is the sole difference between the two commands: restart passes true, kill
        // passes false. Both then boot again, so the next command finds a new application.
        endRuntime(cmd == "restart");
        boot();
    } else if (cmd == "frame-time") {
        needArgs(a, 1, 1, "frame-time SECONDS");
        double ft = parseNumber(a[1].text, "frame-time");
        // Written as !(ft > 0) because NaN fails every ordered comparison: this form refuses it
        // together with 0 and negative numbers, while ft <= 0 would let it through. Exactly 10 is
        // accepted.
        if (!(ft > 0) || ft > 10)
            throw ScriptError("frame-time: '" + a[1].text + "' is not between 0 and 10 seconds");
        m_frameTime = ft;
        // The session's own value is what wait counts with, and it can be set while nothing is
        // running. A running application has a second copy in its time object, which has to
        // follow.
        if (m_rt) m_rt->time().frameTime = ft;
    } else if (cmd == "mark") {
        needArgs(a, 0, 0, "mark");
        mark();
    } else if (cmd == "press") {
        press(a);
    } else if (cmd == "call") {
        call(a);
    } else if (cmd == "enter" || cmd == "leave") {
        enterOrLeave(a, cmd == "enter");
    } else if (cmd == "key") {
        needArgs(a, 1, 1, "key back");
        if (a[1].text != "back") throw ScriptError("key: the only key is 'back'");
        // The result is dropped. The call stands before the assignment so that, if it throws, no
        // back key is left pending.
        runtime();
        m_backPending = true;
    } else if (cmd == "slider") {
        needArgs(a, 2, 2, "slider SEL VALUE");
        Slider* s = object(a[1].text).get<Slider>();
        if (!s) throw SelectError(a[1].text + ": the object has no Slider");
        s->setValue(static_cast<float>(parseNumber(a[2].text, "slider")));
    } else if (cmd == "set-field") {
        setField(a);
    } else if (cmd == "switch") {
        needArgs(a, 2, 2, "switch SEL on|off");
        // The word is read before the object is looked up, so a misspelt on or off changes
        // nothing.
        bool on = parseOnOff(a[2].text);
        object(a[1].text).setActive(on);
    } else if (cmd == "set-pref") {
        setPref(a);
    } else if (cmd == "let") {
        let(a);
    } else if (cmd == "set-list") {
        setList(a);
    } else if (cmd == "social") {
        social(a);
    } else if (cmd == "dump") {
        needArgs(a, 1, 1, "dump SEL");
        dump(a[1].text);
    } else if (!customCommand(a)) {
        throw ScriptError("unknown command '" + cmd + "'");
    }
}

// execute comes here after its own names have failed to match, so a registered command that shares
// a built-in name is not reached from there. Returning false makes execute report an unknown
// command.
bool Session::customCommand(const std::vector<Token>& a) {
    const ScenarioCommand* c = findRegisteredCommand(a[0].text);
    if (!c) return false;
    std::vector<std::string> args;
    // Starts at 1 to leave out the command word. The quoted flags are dropped too, so a registered
    // command cannot tell 5 from "5".
    for (size_t i = 1; i < a.size(); ++i)
        args.push_back(a[i].text);
    // The context is a local whose callbacks point back to this session, so a command must not
    // keep a reference to it after returning. The selector callback hands out just the object,
    // even where the selector named a behaviour.
    ScenarioContext ctx{runtime(),
                        m_file,
                        m_line,
                        [this] { step(); },
                        [this](const std::string& sel) { return select(sel).object; },
                        [this](const std::string& s) { m_print(s); }};
    (*c)(ctx, args);
    return true;
}

// The button is pressed only once the object has proved to have a Button, not to be destroyed, to
// be visible and to be enabled. Each refusal throws before b->press(), so a refused press does not
// reach the button.
void Session::press(const std::vector<Token>& a) {
    needArgs(a, 1, 1, "press SEL");
    GameObject& o = object(a[1].text);
    Button* b = o.get<Button>();
    if (!b)
        throw SelectError((a[1].text == o.path() ? a[1].text : a[1].text + ": " + o.path()) +
                          " has no Button");
    if (o.destroyed()) throw CommandError("press " + a[1].text + ": the button was destroyed");
    // Null means that the object and all its parents are switched on.
    if (const GameObject* off = firstOff(o))
        throw CommandError(
            "press " + a[1].text + ": the button " + o.path() + " is not visible (" +
            (off == &o ? std::string("it is switched off") : off->path() + " is switched off") + ")");
    if (!b->enabled()) throw CommandError("press " + a[1].text + ": the button " + o.path() + " is disabled");
    b->press();
}

void Session::call(const std::vector<Token>& a) {
    needArgs(a, 1, 2, "call SEL.Method [INT]");
    std::string selText, method;
    splitMember(a[1].text, selText, method);
    Target t = select(selText);
    // A behaviour named by the selector is taken as it is; otherwise one is picked from the object
    // by the method name. The handler lookup below is still needed, because a named behaviour may
    // have no such handler.
    Behaviour& b = t.behaviour ? *t.behaviour : behaviourWith(*t.object, method, true, selText);
    const HandlerInfo* h = b.classInfo().handler(method);
    if (!h)
        throw SelectError(a[1].text + ": class " + std::string(b.classInfo().name) + " has no handler '" +
                          method + "'");
    int arg = 0;
    if (a.size() > 2) {
        // The argument has to agree with the handler both ways: giving one that is not taken is an
        // error, and so is leaving out one that is. A handler without an argument is called with
        // arg at 0.
        if (!h->takesInt)
            throw ScriptError("call: " + std::string(b.classInfo().name) + "." + method +
                              " takes no argument");
        arg = toInt(a[2].text, "call");
    } else if (h->takesInt) {
        throw ScriptError("call: " + std::string(b.classInfo().name) + "." + method +
                          " takes an int argument");
    }
    runtime().callHandler(b, method, arg);
}

void Session::enterOrLeave(const std::vector<Token>& a, bool enter) {
    needArgs(a, 2, 2, enter ? "enter VOLUME BODY" : "leave VOLUME BODY");
    GameObject& vol = object(a[1].text);
    BoxCollider& vc = collider(vol, true);
    const std::string& bodyText = a[2].text;
    BoxCollider* bc = nullptr;
    GameObject* body = nullptr;
    // An unquoted tag=Player stands for a probe, and cutting four characters leaves Player as its
    // tag. The same text in quotes is treated as a selector.
    if (!a[2].quoted && bodyText.rfind("tag=", 0) == 0) {
        std::string tag = bodyText.substr(4);
        if (tag.empty()) throw ScriptError("a probe body is written tag=T");
        // A probe the game destroyed is gone: it is inside nothing any more.
        std::erase_if(m_probes, [](const Probe& p) { return p.body->destroyed(); });
        // Each enter makes a new body, so entering twice with one tag gives two probes.
        // m_probeBodies owns the object, while m_probes holds plain pointers to it and to the
        // volume; the body must therefore outlive its Probe entry.
        if (enter) {
            auto made = std::make_unique<GameObject>(nullptr, "Probe(" + tag + ")");
            made->setTag(tag);
            made->add<BoxCollider>();
            body = made.get();
            m_probeBodies.push_back(std::move(made));
            m_probes.push_back(Probe{body, &vol, tag});
        } else {
            // Tag and volume must both match. Since new probes are appended, the one that entered
            // first is found first when several match.
            auto it = std::find_if(m_probes.begin(), m_probes.end(),
                                   [&](const Probe& p) { return p.tag == tag && p.volume == &vol; });
            if (it == m_probes.end())
                throw CommandError("leave: no probe tagged " + tag + " is inside " + vol.path());
            // Taken before the erase, which invalidates the iterator. The object itself stays in
            // m_probeBodies, so it can still be used for the leave event below.
            body = it->body;
            m_probes.erase(it);
        }
        bc = body->get<BoxCollider>();
    } else {
        body = &object(bodyText);
        bc = &collider(*body, false);
    }
    // As physics would: nothing reaches objects that are off, or through a disabled volume.
    if (!vol.activeInHierarchy() || !body->activeInHierarchy() || !vc.enabled() || !bc->enabled()) return;
    // A probe has been recorded or removed by now, so m_probes follows the script even when the
    // return above keeps the event from the game.
    if (enter)
        runtime().dispatchTriggerEnter(vc, *bc);
    else
        runtime().dispatchTriggerLeave(vc, *bc);
}

void Session::setField(const std::vector<Token>& a) {
    needArgs(a, 2, 2, "set-field SEL.Field VALUE");
    std::string selText, field;
    splitMember(a[1].text, selText, field);
    Target t = select(selText);
    Behaviour& b = t.behaviour ? *t.behaviour : behaviourWith(*t.object, field, false, selText);
    const FieldInfo* fi = b.classInfo().field(field);
    if (!fi)
        throw SelectError(a[1].text + ": class " + std::string(b.classInfo().name) + " has no field '" +
                          field + "'");
    // An untyped address inside the behaviour. Each case below casts it by fi->kind, so the kind
    // has to agree with the member's real type. The parsing helpers throw before anything is
    // stored, which leaves the old value in place.
    void* p = fi->access(b);
    const std::string& v = a[2].text;
    const std::string where = "set-field " + std::string(b.classInfo().name) + "." + field;
    switch (fi->kind) {
    case FieldKind::Int:
        *static_cast<int*>(p) = toInt(v, where.c_str());
        break;
    case FieldKind::Float:
        *static_cast<float*>(p) = static_cast<float>(parseNumber(v, where.c_str()));
        break;
    case FieldKind::Bool:
        if (v != "true" && v != "false")
            throw ScriptError(where + ": expected true or false, got '" + v + "'");
        *static_cast<bool*>(p) = v == "true";
        break;
    case FieldKind::Text:
        *static_cast<std::string*>(p) = v;
        break;
    default:
        throw ScriptError(where + " is " + withArticle(fieldKindName(fi->kind)) +
                          " field; set-field sets numbers, bools and texts");
    }
}

void Session::social(const std::vector<Token>& a) {
    const char* usage = "social answer sign-in|report success|failure|none";
    needArgs(a, 3, 3, usage);
    if (a[1].text != "answer") throw ScriptError(std::string("usage: ") + usage);
    SocialRequest kind;
    if (a[2].text == "sign-in")
        kind = SocialRequest::SignIn;
    else if (a[2].text == "report")
        kind = SocialRequest::Report;
    else
        throw ScriptError("social answer: expected sign-in or report, got '" + a[2].text + "'");
    std::optional<SocialAnswer> answer = parseSocialAnswer(a[3].text);
    if (!answer)
        throw ScriptError("social answer: expected success, failure or none, got '" + a[3].text + "'");
    // Kept for every application this file starts from now on.
    m_socialAnswer[static_cast<int>(kind)] = answer;
    // An application that is already running has to be told separately; without one, the stored
    // answer is all that changes.
    if (m_rt) m_rt->platform().setSocialAnswer(kind, answer);
}

void Session::let(const std::vector<Token>& a) {
    // let NAME = SEL, or let NAME = position SEL
    bool point = a.size() >= 4 && a[3].text == "position" && !a[3].quoted;
    // The word position needs a selector after it, so "let a = position" has four tokens where
    // five are required and ends in the usage error. In quotes, position is an ordinary selector
    // and four tokens are right.
    if (a.size() != (point ? 5u : 4u) || a[2].text != "=" || a[2].quoted)
        throw ScriptError("usage: let NAME = SEL | let NAME = position SEL");
    const std::string& name = a[1].text;
    // The name has to work later as $NAME, so it is tried out with the selector parser: any step
    // left after the name means that it contains more than a name.
    if (name.empty() || name.find_first_of(".[]$") != std::string::npos ||
        !parseSelector("$" + name).steps.empty())
        throw ScriptError("let: '" + name + "' is not a name (letters, digits, '_' and '-')");
    Let bound;
    if (point) {
        bound.isPoint = true;
        bound.point = pointOf(a[4].text);
    } else {
        bound.object = &object(a[3].text);
    }
    // Stored last, so a selector that fails leaves an earlier binding of the name untouched. Using
    // the same name again replaces the binding.
    m_lets[name] = bound;
}

void Session::setList(const std::vector<Token>& a) {
    if (a.size() < 2) throw ScriptError("usage: set-list SEL.Field [SEL...]");
    FieldAt f = field(a[1].text);
    if (f.index >= 0 || f.all)
        throw ScriptError("set-list " + a[1].text + ": name the whole list, without [K]");
    const FieldKind kind = f.info->kind;
    if (kind != FieldKind::ObjectList && kind != FieldKind::AnimatorList && kind != FieldKind::BehaviourList)
        throw ScriptError("set-list: " + f.where + " is " + withArticle(fieldKindName(kind)) +
                          " field; set-list sets lists of objects, animators and behaviours");
    // Every entry is found before the list changes: a bad one leaves it as it was.
    std::vector<void*> entries;
    // With no selectors the loop adds nothing and the list ends up empty. Order and duplicates are
    // kept as written.
    for (size_t i = 2; i < a.size(); ++i) {
        Target t = select(a[i].text);
        if (kind == FieldKind::ObjectList) {
            entries.push_back(t.object);
        } else if (kind == FieldKind::AnimatorList) {
            Animator* an = t.object->get<Animator>();
            if (!an) throw SelectError(a[i].text + ": " + t.object->path() + " has no Animator");
            entries.push_back(an);
        } else {
            const BehaviourClass& cls = *f.info->target;
            // A behaviour named by the selector must itself be of the list's class; for a plain
            // object, one of that class is looked for on it. Null means no match in either case.
            Behaviour* b = t.behaviour ? cls.cast(*t.behaviour) : cls.on(*t.object);
            if (!b)
                throw SelectError(a[i].text + ": " +
                                  (t.behaviour
                                       ? "a behaviour of class " + std::string(t.behaviour->classInfo().name)
                                       : t.object->path() + " has no behaviour") +
                                  ", not of class " + cls.name());
            entries.push_back(b);
        }
    }
    auto assign = [&](auto& list) {
        using T = typename std::remove_reference_t<decltype(list)>::element_type;
        // The entries went through void*, and casting back adjusts nothing, so the pointer type
        // pushed for a kind must match the element type of the list visited for it.
        list.items().clear();
        for (void* e : entries)
            list.items().push_back(static_cast<T*>(e));
    };
    visitList(kind, f.data, assign);
}

void Session::setPref(const std::vector<Token>& a) {
    needArgs(a, 2, 2, "set-pref KEY INT | set-pref KEY \"TEXT\"");
    Prefs& prefs = runtime().prefs();
    // The quotes choose the stored type: 5 is saved as an int, "5" as a text.
    if (a[2].quoted)
        prefs.setString(a[1].text, a[2].text);
    else
        prefs.setInt(a[1].text, toInt(a[2].text, "set-pref"));
}

} // namespace engine::scenario
