// Scene files: reads every file a scene needs first (the scene, its includes and prefab files:
// materials and prefabs are then known wherever they are defined), builds the object tree in file
// order, and resolves references once the whole tree exists.
#include "engine/core/scene_loader.hpp"

#include "engine/core/behaviour.hpp"
#include "engine/core/components.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_grid.hpp"
#include "engine/core/scene_reader.hpp"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>

namespace engine {

namespace {

using namespace sceneload;

// One file as a single load sees it. Places point at `display`, and the prefab and material tables
// point into the JSON, so a record must stay put and keep its document alive for the whole load,
// even if the cache drops its own copy. `state` tells a file still being scanned (an include
// cycle) from one that is finished and may be included again.
struct FileRec {
    std::string display;                // as shown in messages: ASSETS/scenes/REL
    std::shared_ptr<const Json> parsed; // shared with the cache below
    const Json& doc() const { return *parsed; }
    enum class State { Fresh, Scanning, Done } state = State::Fresh;
};

using Layer = std::pair<const Json*, Place>;

// Scene files parsed once per process: menu -> level select -> level and every restart read the
// same files again, and parsing was the larger part of loading. A file is parsed again when its
// text differs from what was parsed (it is still read each time: reading is cheap beside
// parsing, and a file edited between loads is never taken stale). Only files that parse are kept;
// a bad file is reported as before on every load. The files of the scenes to come may be parsed
// ahead on a thread of their own (preparseScenes); a load that needs a file being parsed there
// waits for it rather than parsing it twice.
class ParsedCache {
public:
    // Joining has to come before the members go: the thread uses the mutex and the map, and
    // destroying a thread that is still joinable ends the program.
    ~ParsedCache() { stopAhead(); }

    // Returns the kept document only if the text matches exactly, else null, which tells the
    // caller to parse. If the thread ahead is on this very file, it first waits for release().
    // When that parse failed, nothing was kept and the caller parses the file itself, which brings
    // out the error.
    std::shared_ptr<const Json> find(const std::string& path, const std::string& text) {
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [&] { return m_busy != path; });
        auto it = m_entries.find(path);
        if (it == m_entries.end() || it->second.text != text) return nullptr;
        return it->second.doc;
    }

    // At the limit everything is dropped rather than the oldest entry: with 64 files kept, a new
    // path leaves just itself. Replacing the text of a known path drops nothing else. Loads in
    // progress are not disturbed, since they share ownership of their documents.
    void keep(const std::string& path, std::string text, std::shared_ptr<const Json> doc) {
        std::lock_guard lock(m_mutex);
        // Bounded: the game reads a few dozen files; tools and tests that make scenes in passing
        // folders would otherwise grow it without end.
        if (m_entries.size() >= kMaxFiles && !m_entries.count(path)) m_entries.clear();
        m_entries[path] = Entry{std::move(text), std::move(doc)};
    }

    // For the thread parsing ahead: claims `path` unless it is kept with this text already.
    bool claim(const std::string& path, const std::string& text) {
        std::lock_guard lock(m_mutex);
        auto it = m_entries.find(path);
        if (it != m_entries.end() && it->second.text == text) return false;
        // There is a single slot because one thread at a time parses ahead; startAhead joins the
        // previous one before it starts another. Each true result must be followed by release().
        m_busy = path;
        return true;
    }
    void release() {
        {
            // Cleared under the lock, so that a waiter in find() cannot test the old value and
            // then miss the wake-up. The notify comes after unlocking, so the woken thread can
            // take the mutex at once.
            std::lock_guard lock(m_mutex);
            m_busy.clear();
        }
        m_done.notify_all();
    }

    void startAhead(std::function<void(const std::atomic<bool>&)> work) {
        // The old thread must be joined before m_stop is reset, or it could miss the request and
        // run on. Assigning to a thread that is still joinable would also end the program.
        stopAhead();
        m_stop = false;
        m_ahead = std::thread([this, work = std::move(work)] { work(m_stop); });
    }
    // Blocks until the work returns. The flag is looked at between scenes and before each parse,
    // so the wait can last as long as one file's parse. With no thread running it does nothing but
    // set the flag, which startAhead resets.
    void stopAhead() {
        m_stop = true;
        if (m_ahead.joinable()) m_ahead.join();
    }

private:
    static constexpr size_t kMaxFiles = 64;
    // The whole text is kept beside the document because comparing it is how an edited file is
    // noticed.
    struct Entry {
        std::string text;
        std::shared_ptr<const Json> doc;
    };
    std::mutex m_mutex;
    std::condition_variable m_done;
    std::string m_busy; // the file the thread ahead is parsing
    std::unordered_map<std::string, Entry> m_entries;
    std::atomic<bool> m_stop{false};
    std::thread m_ahead; // last: stopped before the rest goes
};

ParsedCache& parsedCache() {
    static ParsedCache cache;
    return cache;
}

// What a grid sets on each of its copies, above the prefab.
struct Synth {
    std::string name;
    Place nameAt;
    Vec3 position;
    const std::string* tag = nullptr;
    const Json* overrides = nullptr;
    Place overridesAt;
};

// A reference met while building, held until the tree is complete: its target may stand later in
// the file or in another include. `path` is already absolute, and `at` is where a missing target
// is reported.
struct Pending {
    std::string path;
    Place at;
    std::function<void(GameObject&)> set;
};

// True for an empty object too, so a bare {} in an object list is skipped just like a comment
// entry.
bool onlyComments(const Json& o) {
    for (auto& [k, v] : o.items())
        if (k != "//") return false;
    return true;
}

// Bounds on what one scene may build, so that a mistaken (or hostile) file gets a clear error
// instead of running the machine out of memory or stack.
constexpr int kMaxIncludeDepth = 16;   // files including files
// This also ends the recursion of a prefab that has itself among its own children, which the limit
// on prefab chains in addPrefabs does not see.
constexpr int kMaxObjectDepth = 64;    // objects inside objects, prefabs and includes expanded
constexpr size_t kMaxObjects = 200000; // objects in one scene
constexpr long long kMaxGridCopies = 100000;

// A file named relative to the scenes folder, written plainly: "level1/./x.json" is
// "level1/x.json". Empty when it would leave the folder (absolute, or ".." above it) or is not a
// plain name; `why` then says so.
std::string confined(const std::string& rel, std::string& why) {
    if (rel.empty()) {
        why = "is empty";
        return "";
    }
    if (rel[0] == '/') {
        why = "is an absolute path; files are named relative to the scenes folder";
        return "";
    }
    // Read as unsigned so that the bytes of UTF-8 names, 0x80 and up, do not turn negative and
    // count as control characters.
    for (unsigned char c : rel)
        if (c < 0x20 || c == 0x7f || c == '\\') {
            why = "holds a control character or a backslash";
            return "";
        }
    std::vector<std::string> parts;
    size_t start = 0;
    // The last part has no slash after it; `start` then lands one past the end and stops the loop.
    // Doubled and trailing slashes give empty parts, which are skipped.
    while (start <= rel.size()) {
        size_t slash = rel.find('/', start);
        if (slash == std::string::npos) slash = rel.size();
        std::string part = rel.substr(start, slash - start);
        start = slash + 1;
        if (part.empty() || part == ".") continue;
        // Steps back by dropping the part before it: "a/../b.json" becomes "b.json", while
        // "../b.json" has nothing to drop and is refused, as is "a/../../b.json".
        if (part == "..") {
            if (parts.empty()) {
                why = "leaves the scenes folder";
                return "";
            }
            parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    if (parts.empty()) {
        why = "names no file";
        return "";
    }
    std::string out;
    for (auto& p : parts)
        out += (out.empty() ? "" : "/") + p;
    return out;
}

// For messages, in the order of inclusion: "a.json -> b.json -> a.json" for a cycle.
std::string describePath(const std::vector<std::string>& stack, const std::string& last) {
    std::string s;
    for (auto& f : stack)
        s += f + " -> ";
    return s + last;
}

// Loads one scene and is then done with: its tables describe that scene alone. It is also the
// LoadContext handed to the component and behaviour readers, which look up materials and hand in
// references through it while the tree is still growing. `ahead` is null for a real load; on the
// thread that parses ahead it is the stop flag.
class Loader final : public LoadContext {
public:
    Loader(std::string assets, Scene& scene, const std::atomic<bool>* ahead = nullptr)
        : m_assets(std::move(assets)), m_scene(scene), m_ahead(ahead) {}

    // Reads and parses every file the scene `name` needs, building nothing (the parsed files stay
    // in the cache). Throws SceneError as a load would.
    void read(const std::string& name) {
        // No Place is passed for the first file, because nothing includes it; its read errors then
        // name the file alone.
        const std::string rel = name + ".json";
        scan(rel, file(rel, nullptr), nullptr);
    }

    void run(const std::string& name) {
        const std::string rel = name + ".json";
        FileRec& root = file(rel, nullptr);
        // The order matters: scan fills the tables of prefabs and materials from all files,
        // makeMaterials puts the materials into the scene before a renderer asks for one, and
        // resolve needs the finished tree.
        scan(rel, root, nullptr);
        makeMaterials();
        Place top{&root.display, "", nullptr};
        if (root.doc().contains("objects")) buildList(root.doc()["objects"], top.at("objects"), nullptr, "");
        resolve();
    }

    Scene& scene() override { return m_scene; }

    void defer(const Json& path, const Place& at, GameObject& owner,
               std::function<void(GameObject&)> set) override {
        // null leaves the reference unset, and `set` is then not called at all. Any other value
        // becomes an absolute path now, while the owner is at hand: for an owner at "/Level/Door",
        // "." is the door itself and "./Hinge" becomes "/Level/Door/Hinge".
        if (path.is_null()) return;
        if (!path.is_string())
            fail(at, "expected a path (\"/From/Root\" or \"./Below/This\"), got " +
                         std::string(jsonutil::typeName(path)) + " " + jsonutil::brief(path));
        const std::string& p = path.get_ref<const std::string&>();
        std::string abs;
        if (!p.empty() && p[0] == '/')
            abs = p;
        else if (p == ".")
            abs = pathOf(owner);
        else if (p.rfind("./", 0) == 0)
            abs = pathOf(owner) + p.substr(1);
        else
            fail(at, "'" + p +
                         "' is not a path: start it with / (from the scene root) or ./ (below this object)");
        m_pending.push_back({std::move(abs), at, std::move(set)});
    }

    void requireChild(const std::string& rel, const Place& at, GameObject& owner) override {
        if (rel.empty()) return;
        // The empty setter makes this a pure check: resolve() fails if the child is absent and
        // otherwise does nothing.
        m_pending.push_back({pathOf(owner) + "/" + rel, at, [](GameObject&) {}});
    }

    // null means no material. A name is looked up in the scene itself, which works because
    // makeMaterials has run before the first object is built.
    Material* material(const Json& name, const Place& at) override {
        if (name.is_null()) return nullptr;
        std::string n = text(name, at);
        Material* m = m_scene.findMaterial(n);
        if (!m) fail(at, "unknown material '" + n + "'");
        return m;
    }

private:
    // ---- reading files ----------------------------------------------------------------------

    FileRec& file(const std::string& rel, const Place* from) {
        // Each file is read once per load, however often it is included. The key is the path as
        // confined() writes it, so different spellings of an include share one record.
        auto it = m_files.find(rel);
        if (it != m_files.end()) return *it->second;
        auto rec = std::make_unique<FileRec>();
        rec->display = m_assets + "/scenes/" + rel;
        std::string text, err;
        jsonutil::ReadLimits limits;
        limits.maxBytes = jsonutil::kSceneFileLimit;
        if (!jsonutil::readFile(rec->display, text, err, limits)) {
            if (from) fail(*from, "cannot read '" + rel + "' (" + rec->display + "): " + err);
            throw SceneError(rec->display + ": cannot read: " + err);
        }
        // Only the thread ahead claims. After a claim find() must be skipped, since it would wait
        // for this same thread to release the file. A refused claim means that the cache had this
        // text, so find() is asked for it.
        const bool claimed = m_ahead && parsedCache().claim(rec->display, text);
        if (!claimed) rec->parsed = parsedCache().find(rec->display, text);
        // Ends the claim on every way out, exceptions included; otherwise a load waiting in find()
        // for this file would never wake. It runs after keep(), so the waiter finds the document
        // there.
        struct Release {
            bool on;
            ~Release() {
                if (on) parsedCache().release();
            }
        } release{claimed};
        // The last point to give up before the costly parse. The exception unwinds all the nested
        // scans and is swallowed in preparseScenes.
        if (m_ahead && m_ahead->load()) throw SceneError("stopped");
        if (!rec->parsed) {
            auto doc = std::make_shared<Json>();
            if (!jsonutil::parse(text, *doc, err)) {
                // An included file's fault also names where it was included.
                std::string where = from ? " (included at " + *from->file + ": " + from->ptr + ")" : "";
                throw SceneError(rec->display + ": " + err + where);
            }
            // The record takes its own share first, then the cache gets the text and the other
            // share. A file that fails to parse reaches neither the cache nor m_files.
            rec->parsed = doc;
            parsedCache().keep(rec->display, std::move(text), std::move(doc));
        }
        return *m_files.emplace(rel, std::move(rec)).first->second;
    }

    // Walks a file depth first and follows its includes, noting materials and prefabs in tables
    // common to all files. Nothing is built here. `from` is the including entry, null for the
    // scene's own file; the two checks that use it cannot fire there, as that file is fresh and
    // the stack is empty.
    void scan(const std::string& rel, FileRec& f, const Place* from) {
        // A file included from two places is scanned once, so its prefabs are not reported as
        // defined twice.
        if (f.state == FileRec::State::Done) return;
        if (f.state == FileRec::State::Scanning) fail(*from, "include cycle: " + describePath(m_stack, rel));
        f.state = FileRec::State::Scanning;
        // The stack holds the files still open, the scene's own among them, so a chain of 16
        // passes and a seventeenth file fails.
        if (static_cast<int>(m_stack.size()) >= kMaxIncludeDepth)
            fail(*from, "includes nest deeper than " + std::to_string(kMaxIncludeDepth) +
                            " files: " + describePath(m_stack, rel));
        m_stack.push_back(rel);
        Place top{&f.display, "", nullptr};
        if (!f.doc().is_object())
            fail(top, "expected an object, got " + std::string(jsonutil::typeName(f.doc())));
        if (!f.doc().contains("version")) fail(top, "missing \"version\": 1");
        for (auto& [k, v] : f.doc().items()) {
            Place at = top.at(k);
            if (k == "//") continue;
            if (k == "version") {
                if (v != 1)
                    fail(at, "unknown version " + jsonutil::brief(v) + " (this game reads version 1)");
            } else if (k == "materials") {
                expectObject(v, at);
                for (auto& [name, def] : v.items()) {
                    if (name == "//") continue;
                    Place mp = at.at(name);
                    expectObject(def, mp);
                    // Equal definitions in several files are accepted, so each file can state the
                    // materials it uses. Only a differing one is an error, reported with the place
                    // of the first.
                    auto [it, added] = m_materialDefs.try_emplace(name, &def, mp);
                    if (!added && *it->second.first != def)
                        fail(mp, "material '" + name + "' is defined again, differently (first at " +
                                     *it->second.second.file + ": " + it->second.second.ptr + ")");
                }
            } else if (k == "prefabs") {
                expectObject(v, at);
                for (auto& [name, def] : v.items()) {
                    if (name == "//") continue;
                    Place pp = at.at(name);
                    expectObject(def, pp);
                    // Stricter than materials: a second definition fails even if it is equal to
                    // the first.
                    auto [it, added] = m_prefabs.try_emplace(name, &def, pp);
                    if (!added)
                        fail(pp, "prefab '" + name + "' is defined twice (first at " +
                                     *it->second.second.file + ": " + it->second.second.ptr + ")");
                    // Children inside a prefab may include files, and those must be read before
                    // the first copy of the prefab is built.
                    scanObject(def, pp);
                }
            } else if (k == "prefabFiles") {
                expectArray(v, at);
                for (size_t i = 0; i < v.size(); ++i)
                    include(v[i], at.at(i));
            } else if (k == "objects") {
                scanList(v, at);
            } else {
                fail(at, "unknown key '" + k +
                             "' (a file holds version, materials, prefabs, prefabFiles, objects)");
            }
        }
        m_stack.pop_back();
        f.state = FileRec::State::Done;
    }

    void include(const Json& v, const Place& at) {
        std::string why;
        std::string rel = confined(text(v, at), why);
        if (rel.empty())
            fail(at, "an included file is named relative to the scenes folder, and '" + v.get<std::string>() +
                         "' " + why);
        // Keyed by the address of the JSON value, which holds because the parsed documents are
        // const and stay alive through m_files. buildList looks the entry up by the same address
        // and need not work out the path again.
        m_includes[&v] = rel;
        FileRec& f = file(rel, &at);
        scan(rel, f, &at);
    }

    void scanList(const Json& list, const Place& at) {
        expectArray(list, at);
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& e = list[i];
            if (!e.is_object()) continue; // reported when building
            // An entry is either an include or an object. A grid entry takes the second branch too
            // and yields nothing unless it has "children", because the prefab it names is scanned
            // where it is defined.
            if (e.contains("include"))
                include(e["include"], at.at(i).at("include"));
            else
                scanObject(e, at.at(i));
        }
    }

    // Only "children" can lead to further files, so the other keys wait for buildObject.
    void scanObject(const Json& o, const Place& at) {
        auto c = o.find("children");
        if (c != o.end()) scanList(*c, at.at("children"));
    }

    void makeMaterials() {
        // Runs after the whole scan, so it does not matter which file defines a material or in
        // what order the files were included.
        for (auto& [name, def] : m_materialDefs) {
            Material m;
            m.name = name;
            for (auto& [k, v] : def.first->items()) {
                Place at = def.second.at(k);
                if (k == "//") continue;
                if (k == "colour") {
                    m.colour = colour(v, at);
                } else if (k == "texture") {
                    m.texture = text(v, at);
                } else if (k == "shared") {
                    if (!v.is_boolean())
                        fail(at, "expected true or false, got " + std::string(jsonutil::typeName(v)) + " " +
                                     jsonutil::brief(v));
                    m.shared = v.get<bool>();
                } else {
                    fail(at, "unknown key '" + k + "' for a material (colour, texture, shared)");
                }
            }
            if (m.shared && Runtime::exists()) {
                // The runtime keeps it across scene loads: the first scene that names it gives
                // its colour and texture, later ones find it as the earlier scenes left it.
                bool created = false;
                std::shared_ptr<Material> kept = Runtime::current().sharedMaterial(name, created);
                // Later scenes must leave colour and texture alone, or they would undo what
                // happened to the material since it was first made.
                if (created) {
                    kept->colour = m.colour;
                    kept->texture = m.texture;
                }
                m_scene.useMaterial(std::move(kept));
            } else {
                // Cleared also because Scene::moveSubtree goes by this flag: a material that is
                // not shared is copied into the scene the survivors move to.
                m.shared = false; // no runtime to keep it: the scene's own
                m_scene.material(name) = m;
            }
        }
    }

    // ---- building the tree ------------------------------------------------------------------

    void buildList(const Json& list, const Place& at, GameObject* parent, const std::string& parentPath) {
        expectArray(list, at);
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& e = list[i];
            Place ep = at.at(i);
            expectObject(e, ep);
            // Must come before the other branches: a comment entry has no "name", and buildObject
            // would reject it.
            if (onlyComments(e)) continue;
            if (e.contains("include")) {
                for (auto& [k, v] : e.items())
                    if (k != "include" && k != "//")
                        fail(ep.at(k), "an include entry holds only \"include\"");
                // Neither lookup misses, since the scan has been through the same lists and
                // recorded each include entry and its file.
                FileRec& f = *m_files.at(m_includes.at(&e["include"]));
                // The included objects take the entry's place: they get the same parent and parent
                // path, so the including file adds no level to their paths.
                if (f.doc().contains("objects"))
                    buildList(f.doc()["objects"], Place{&f.display, "/objects", nullptr}, parent, parentPath);
            } else if (e.contains("grid")) {
                for (auto& [k, v] : e.items())
                    if (k != "grid" && k != "//") fail(ep.at(k), "a grid entry holds only \"grid\"");
                buildGrid(e["grid"], ep.at("grid"), parent, parentPath);
            } else {
                // The entry is the first layer and its prefabs follow; a plain object stays a
                // single layer.
                std::vector<Layer> layers{{&e, ep}};
                addPrefabs(layers, nullptr);
                buildObject(layers, nullptr, parent, parentPath);
            }
        }
    }

    // Follows "prefab" keys down to the base object; leaves the layers base first.
    void addPrefabs(std::vector<Layer>& layers, const std::string* context) {
        // An entry that uses A, where A uses B, grows from [entry] to [entry, A, B] and is turned
        // round at the end to [B, A, entry].
        while (layers.back().first->contains("prefab")) {
            const Place& top = layers.back().second;
            Place pp = top.at("prefab");
            std::string name = text((*layers.back().first)["prefab"], pp);
            auto it = m_prefabs.find(name);
            if (it == m_prefabs.end()) fail(pp, "unknown prefab '" + name + "'");
            // Seventeen layers are the entry and 16 prefabs. The limit is also what ends a prefab
            // that names itself, which would otherwise loop without end.
            if (layers.size() > 16)
                fail(pp, "prefabs nest too deep (does prefab '" + name + "' use itself?)");
            Place at = it->second.second;
            // Faults inside a prefab are reported at its definition; the context adds where it was
            // used. A grid passes its own text, so the whole chain points at the grid.
            at.context = context
                             ? context
                             : keep(" (prefab '" + name + "' used at " + *top.file + ": " + top.ptr + ")");
            // `top` refers into `layers` and may dangle after this push, so it has to be read
            // before it.
            layers.push_back({it->second.first, at});
        }
        std::reverse(layers.begin(), layers.end());
    }

    // Looks from the last layer, the entry itself, down to the base, so the most specific one that
    // has the key decides. `at` receives the layer's place, not the key's, and is left alone when
    // no layer has it.
    static const Json* topmost(const std::vector<Layer>& layers, const char* key, const Place** at) {
        for (auto l = layers.rbegin(); l != layers.rend(); ++l) {
            auto it = l->first->find(key);
            if (it != l->first->end()) {
                *at = &l->second;
                return &*it;
            }
        }
        return nullptr;
    }

    // Makes one object and then its children from layers ordered base first. Single values come
    // from the topmost layer that gives them, while components, behaviours and children of all
    // layers add up. A grid's `synth` outranks every layer for name and position, and for the tag
    // where a band covers the cell.
    GameObject& buildObject(const std::vector<Layer>& layers, const Synth* synth, GameObject* parent,
                            const std::string& parentPath) {
        static const std::set<std::string> allowed = {
            "name",       "tag",        "active",   "position", "rotation",  "quat", "scale",
            "components", "behaviours", "children", "prefab",   "overrides", "//"};
        for (size_t i = 0; i < layers.size(); ++i) {
            const Json& l = *layers[i].first;
            for (auto& [k, v] : l.items())
                if (!allowed.count(k)) fail(layers[i].second.at(k), "unknown key '" + k + "' for an object");
            // The base layer has nothing beneath it that overrides could patch.
            if (i == 0 && l.contains("overrides"))
                fail(layers[i].second.at("overrides"), "\"overrides\" goes only beside \"prefab\"");
            // Refused only within one layer, where neither could claim to win. Across layers the
            // higher one decides below.
            if (l.contains("rotation") && l.contains("quat"))
                fail(layers[i].second.at("quat"), "give \"rotation\" or \"quat\", not both");
        }

        const Place* at = nullptr;
        std::string name;
        if (synth) {
            name = synth->name;
            at = &layers.back().second;
        } else {
            const Json* n = topmost(layers, "name", &at);
            if (!n) fail(layers.back().second, "an object needs a \"name\"");
            name = text(*n, at->at("name"));
        }
        Place nameAt = synth ? synth->nameAt : at->at("name");
        if (name.empty()) fail(nameAt, "an object's name cannot be empty");
        // Paths are joined with '/', so an object named "A/B" would be confused with B under A.
        if (name.find('/') != std::string::npos)
            fail(nameAt, "an object's name cannot hold '/': '" + name + "'");

        std::string path = parentPath + "/" + name;
        // Counts across includes, prefabs and grids, and is checked before the object is made:
        // number 200000 passes, the next one fails.
        if (++m_objects > kMaxObjects)
            fail(nameAt, "the scene holds more than " + std::to_string(kMaxObjects) + " objects");
        if (m_depth >= kMaxObjectDepth)
            fail(nameAt, "objects nest deeper than " + std::to_string(kMaxObjectDepth) +
                             " levels (does a prefab hold itself?): " + path.substr(0, 200));
        GameObject& obj = m_scene.createObject(name, parent);
        // Names must be unique among siblings because resolve() finds objects by path alone; two
        // equal paths would make a reference ambiguous.
        if (!m_byPath.emplace(path, &obj).second)
            fail(nameAt, "another object at the same level is already named '" + name + "' (" + path + ")");
        // Needed before any component or behaviour is read: defer() and requireChild() build their
        // paths from the owner's.
        m_pathOf.emplace(&obj, path);

        // Each key is settled on its own, so an entry can move a prefab and still keep the
        // prefab's scale and rotation.
        Transform t;
        if (synth)
            t.position = synth->position;
        else if (const Json* v = topmost(layers, "position", &at))
            t.position = vec3(*v, at->at("position"));
        // Two calls of topmost would not tell which of the two keys stands higher. Going down
        // layer by layer does: "rotation" on the entry beats "quat" in its prefab, and the other
        // way round.
        for (auto l = layers.rbegin(); l != layers.rend(); ++l) {
            if (auto it = l->first->find("rotation"); it != l->first->end()) {
                t.rotation = eulerDegrees(*it, l->second.at("rotation"));
                break;
            }
            if (auto it = l->first->find("quat"); it != l->first->end()) {
                t.rotation = quaternion(*it, l->second.at("quat"));
                break;
            }
        }
        if (const Json* v = topmost(layers, "scale", &at)) t.scale = vec3(*v, at->at("scale"));
        obj.setLocal(t);
        if (synth && synth->tag)
            obj.setTag(*synth->tag);
        else if (const Json* v = topmost(layers, "tag", &at))
            obj.setTag(text(*v, at->at("tag")));
        // Only false needs an action, because an object starts out visible.
        if (const Json* v = topmost(layers, "active", &at); v && !flag(*v, at->at("active")))
            obj.setActive(false);

        // Components and behaviours of every layer, base first; overrides of a layer patch the
        // first of that kind from the layers below it.
        struct Part {
            // One component or behaviour in the making. `layer` limits which overrides may reach
            // it, and `keys` gathers those overrides from low to high; its own definition is put
            // in front just before it is read.
            const Json* def;
            Place at;
            size_t layer;
            Layered keys;
        };
        std::vector<Part> comps, behs;
        // Appends and never replaces, so a component listed beside "prefab" comes on top of those
        // the prefab has. Changing one of the prefab's takes "overrides".
        auto collect = [&](const char* key, std::vector<Part>& out, size_t li) {
            auto it = layers[li].first->find(key);
            if (it == layers[li].first->end()) return;
            Place lp = layers[li].second.at(key);
            expectArray(*it, lp);
            for (size_t i = 0; i < it->size(); ++i) {
                Place ip = lp.at(i);
                expectObject((*it)[i], ip);
                out.push_back({&(*it)[i], ip, li, {}});
            }
        };
        // Finds its target by class name among the behaviours first, then by type among the
        // components. With two parts of the same kind, the first one in base-to-top order is
        // patched, and the second cannot be reached this way. A name that matches nothing is an
        // error, so a misspelt target does not pass unnoticed.
        auto patch = [&](const Json& ov, const Place& op, size_t li) {
            expectObject(ov, op);
            for (auto& [target, keys] : ov.items()) {
                if (target == "//") continue;
                Place tp = op.at(target);
                expectObject(keys, tp);
                Part* hit = nullptr;
                for (auto& b : behs)
                    if (!hit && b.layer < li && b.def->value("class", "") == target) hit = &b;
                for (auto& c : comps)
                    if (!hit && c.layer < li && c.def->value("type", "") == target) hit = &c;
                if (!hit) fail(tp, "no behaviour or component '" + target + "' below these overrides");
                hit->keys.push_back({&keys, tp});
            }
        };
        // Going upwards keeps each part's overrides in order. A layer's own parts are collected
        // before its overrides run, but they carry the same layer number and so are not touched by
        // them.
        for (size_t li = 0; li < layers.size(); ++li) {
            collect("components", comps, li);
            collect("behaviours", behs, li);
            if (auto ov = layers[li].first->find("overrides"); ov != layers[li].first->end())
                patch(*ov, layers[li].second.at("overrides"), li);
        }
        // layers.size() ranks above every real layer, so a grid's overrides can reach the parts of
        // all of them.
        if (synth && synth->overrides) patch(*synth->overrides, synth->overridesAt, layers.size());

        for (auto& c : comps) {
            auto ty = c.def->find("type");
            if (ty == c.def->end()) fail(c.at, "a component needs a \"type\"");
            std::string type = text(*ty, c.at.at("type"));
            if (!isComponentType(type)) {
                std::string hint =
                    ClassRegistry::instance().find(type) ? " (behaviours go under \"behaviours\")" : "";
                fail(c.at.at("type"), "unknown component type '" + type + "'" + hint);
            }
            // The definition goes to the front because the overrides were gathered before it and
            // have to rank above it.
            c.keys.insert(c.keys.begin(), {c.def, c.at});
            readComponent(obj, type, c.keys, *this);
        }
        for (auto& b : behs) {
            // Unlike a component, whose overrides are laid over its whole definition, a behaviour
            // has only its "fields" layered. "class" and "enabled" come from the definition alone.
            bool enabled = true;
            const ClassInfo* info = nullptr;
            const Json* fields = nullptr;
            Place fieldsAt = b.at.at("fields");
            for (auto& [k, v] : b.def->items()) {
                Place kp = b.at.at(k);
                if (k == "//") continue;
                if (k == "class") {
                    std::string cls = text(v, kp);
                    info = ClassRegistry::instance().find(cls);
                    if (!info) fail(kp, "unknown behaviour class '" + cls + "'");
                } else if (k == "enabled") {
                    enabled = flag(v, kp);
                } else if (k == "fields") {
                    expectObject(v, kp);
                    fields = &v;
                    fieldsAt = kp;
                } else {
                    fail(kp, "unknown key '" + k + "' for a behaviour (class, enabled, fields)");
                }
            }
            if (!info) fail(b.at, "a behaviour needs a \"class\"");
            // Stands in for absent "fields", so that overrides still have a base layer to lie on.
            // It is static because `keys` holds only a pointer to it.
            static const Json empty = Json::object();
            b.keys.insert(b.keys.begin(), {fields ? fields : &empty, fieldsAt});
            readBehaviour(obj, *info, enabled, b.keys, *this);
        }
        // Raised only while children are built, so root objects are at depth 0 and a nesting of 64
        // levels passes. An exception skips the decrement, which does not matter as it ends the
        // load.
        ++m_depth;
        // Every layer's children hang below this one object, base layer first. An entry therefore
        // cannot replace a prefab's child by giving the same name; that fails as a duplicate.
        for (size_t li = 0; li < layers.size(); ++li)
            if (auto ch = layers[li].first->find("children"); ch != layers[li].first->end())
                buildList(*ch, layers[li].second.at("children"), &obj, path);
        --m_depth;
        return obj;
    }

    void buildGrid(const Json& g, const Place& at, GameObject* parent, const std::string& parentPath) {
        const GridSpec grid = readGrid(g, at);
        // Widened before multiplying: 50000 x 50000 is 2500000000, more than a 32-bit int holds.
        // Checked before the first copy is made.
        if (static_cast<long long>(grid.rows) * grid.cols > kMaxGridCopies)
            fail(at, "a grid of " + std::to_string(grid.rows) + " x " + std::to_string(grid.cols) +
                         " makes more than " + std::to_string(kMaxGridCopies) + " copies");
        Synth synth;
        synth.nameAt = grid.nameAt;
        synth.overrides = grid.overrides;
        synth.overridesAt = grid.overridesAt;
        // The prefab chain is the same for every copy.
        const Json ref = {{"prefab", grid.prefab}};
        // An entry holding only "prefab" lets addPrefabs do the same work as for a plain object.
        // It runs even for a grid of 0 rows, so an unknown prefab is still reported.
        std::vector<Layer> layers{{&ref, at}};
        addPrefabs(layers, keep(" (grid at " + *at.file + ": " + at.ptr + ")"));
        layers.pop_back(); // the stand-in entry: the grid itself is not an object layer
        for (int r = 0; r < grid.rows; ++r) {
            for (int c = 0; c < grid.cols; ++c) {
                // Name, position and tag are the only things that change from copy to copy. The
                // tag points into `grid`, which lives until the loops end. A pattern without {row}
                // and {col} gives equal names, and the second copy fails in buildObject.
                synth.name = grid.nameOf(r, c);
                synth.position = grid.positionOf(r, c);
                synth.tag = grid.tagOf(r, c);
                buildObject(layers, &synth, parent, parentPath);
            }
        }
    }

    const std::string& pathOf(GameObject& o) { return m_pathOf.at(&o); }
    // Places hold bare pointers to these texts, and adding to the end of a deque leaves its
    // earlier elements where they are.
    const std::string* keep(std::string s) { return &m_texts.emplace_back(std::move(s)); }

    // Runs once, in the order in which the references were met. The first missing target ends the
    // load, after earlier setters have already run.
    void resolve() {
        for (auto& p : m_pending) {
            auto it = m_byPath.find(p.path);
            if (it == m_byPath.end()) fail(p.at, "no object at '" + p.path + "'");
            p.set(*it->second);
        }
    }

    std::string m_assets;
    Scene& m_scene;
    const std::atomic<bool>* m_ahead; // set when parsing ahead: asks it to stop
    // Owns the records, and through them the JSON that the tables below point into.
    std::map<std::string, std::unique_ptr<FileRec>> m_files;
    // The files being scanned right now, outermost first; used for the depth limit and for the
    // messages about cycles.
    std::vector<std::string> m_stack;
    std::map<std::string, std::pair<const Json*, Place>> m_prefabs;
    std::map<std::string, std::pair<const Json*, Place>> m_materialDefs;
    std::unordered_map<std::string, GameObject*> m_byPath;
    std::unordered_map<const GameObject*, std::string> m_pathOf;
    std::vector<Pending> m_pending;
    std::deque<std::string> m_texts;               // error contexts, stable while loading
    std::map<const Json*, std::string> m_includes; // each include entry's file, as read
    // A running count against kMaxObjects, not a list of the objects.
    size_t m_objects = 0;
    int m_depth = 0;
};

} // namespace

void loadSceneFile(const std::string& assetsDir, const std::string& name, Scene& scene) {
    std::string why;
    // The name has to be in its plain form already: "level1/boss" passes, "level1/./boss" does
    // not, and confined() then has no reason to give, hence the general message. The empty name is
    // tested apart, because ".json" by itself would pass as a file name.
    if (name.empty() || confined(name + ".json", why) != name + ".json")
        throw SceneError(assetsDir + "/scenes: '" + name + "' is not a scene name (" +
                         (why.empty() ? "a scene is named by its file below the scenes folder, without .json"
                                      : "it " + why) +
                         ")");
    // An exception leaves the scene partly built, so the caller should discard it rather than go
    // on with it.
    Loader(assetsDir, scene).run(name);
}

void preparseScenes(const std::string& assetsDir, std::vector<std::string> names) {
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: each scene is parsed when it first loads.
    (void)assetsDir;
    (void)names;
#else
    // Directory and names are captured by value because the thread outlives this call. An earlier
    // run that is still going is stopped and waited for first.
    parsedCache().startAhead([assetsDir, names = std::move(names)](const std::atomic<bool>& stop) {
        for (const std::string& name : names) {
            if (stop) return;
            // One try for each scene, so a bad file does not keep the later scenes from being
            // parsed. A stop request in the middle of a scene lands here as well, and the test
            // above then ends the loop.
            try {
                // The Loader needs a scene to refer to, but read() puts nothing into it; the
                // result is what stays in the cache.
                Scene unused(name, -1);
                Loader(assetsDir, unused, &stop).read(name);
            } catch (const std::exception&) {
                // The load itself reports it, with the file, the place and the fault.
            }
        }
    });
#endif
}

// Returns once the thread has ended. Files parsed up to then stay in the cache, and preparseScenes
// may be called again.
void stopPreparsing() {
    parsedCache().stopAhead();
}

// Returns the scene names in the order in which the file lists them.
std::vector<std::string> loadProjectFile(const std::string& assetsDir) {
    const std::string path = assetsDir + "/project.json";
    std::string text, err;
    if (!jsonutil::readFile(path, text, err, jsonutil::ReadLimits{jsonutil::kSmallFileLimit, true}))
        throw SceneError(path + ": cannot read: " + err);
    Json doc;
    if (!jsonutil::parse(text, doc, err)) throw SceneError(path + ": " + err);
    Place top{&path, "", nullptr};
    expectObject(doc, top);
    if (!doc.contains("version")) fail(top, "missing \"version\": 1");
    std::vector<std::string> scenes;
    for (auto& [k, v] : doc.items()) {
        Place at = top.at(k);
        if (k == "//") continue;
        if (k == "version") {
            if (v != 1) fail(at, "unknown version " + jsonutil::brief(v) + " (this game reads version 1)");
        } else if (k == "scenes") {
            expectArray(v, at);
            for (size_t i = 0; i < v.size(); ++i) {
                // Qualified because the local string `text` hides the function of that name.
                std::string s = sceneload::text(v[i], at.at(i));
                // Stricter than loadSceneFile: the project lists only scenes directly in the
                // scenes folder, not ones in subfolders.
                if (s.empty() || s.find('/') != std::string::npos)
                    fail(at.at(i), "'" + s + "' is not a scene name");
                if (std::find(scenes.begin(), scenes.end(), s) != scenes.end())
                    fail(at.at(i), "scene '" + s + "' is listed twice");
                scenes.push_back(s);
            }
        } else {
            fail(at, "unknown key '" + k + "' (project.json holds version and scenes)");
        }
    }
    // Catches a missing "scenes" key as well as an empty list, so callers can count on at least
    // one name.
    if (scenes.empty()) fail(top.at("scenes"), "the project lists no scene");
    return scenes;
}

} // namespace engine
