// Scene files made to break the loader: each is refused with the file, the place and the fault,
// without a crash, without reading outside the assets folder and without running out of memory.
#include "engine/core/scene.hpp"
#include "engine/core/scene_loader.hpp"
#include "engine/core/temp_folder.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Each test builds a small assets folder of its own, writes JSON files into it and loads a scene
// by name, then checks the message that comes back. A refusal arrives as a SceneError, which
// load() turns into text, so an empty string means the scene was accepted. The tests pin down
// where a message starts (file, then place) and what it must contain. The last test also rewrites
// files between loads and loads while scenes are being parsed ahead.
class HostileScenes : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so nothing is written or loaded
        // without a folder.
        ASSERT_TRUE(m_dir.ok()) << m_dir.error();
        ::mkdir(m_dir.file("scenes").c_str(), 0755);
        ::mkdir(m_dir.file("scenes/parts").c_str(), 0755);
        write("project.json", R"({"version": 1, "scenes": ["Main"]})");
    }
    // Replaces the whole file. The stream is a temporary, so it is flushed and closed when the
    // statement ends and a load on the next line sees all the text. Binary mode keeps the bytes as
    // given, which the expected columns rely on.
    void write(const std::string& rel, const std::string& text) {
        std::ofstream(m_dir.file(rel), std::ios::binary) << text;
    }
    std::string scenes() const { return m_dir.file("scenes"); }
    // The message of loading `name`, "" when it loaded.
    std::string load(const std::string& name) {
        // A fresh scene for each call, so objects left by a refused load cannot reach the next
        // one.
        engine::Scene scene(name, 0);
        try {
            // Only SceneError becomes a message; another exception type, such as std::bad_alloc,
            // escapes and fails the test.
            engine::loadSceneFile(m_dir.path(), name, scene);
        } catch (const engine::SceneError& e) {
            return e.what();
        }
        return "";
    }
    // Builds the text with two flat loops, so the helper itself does not recurse. deep(1) gives
    // one object with an empty children list; deep(50000) is about 1.45 MB, at 29 bytes a level.
    static std::string deep(size_t levels) {
        std::string s = R"({"version": 1, "objects": [)";
        for (size_t i = 0; i < levels; ++i)
            s += R"({"name": "N", "children": [)";
        for (size_t i = 0; i < levels; ++i)
            s += "]}";
        return s + "]}";
    }
    engine::TempFolder m_dir{"vellaria-test"};
};

TEST_F(HostileScenes, EachIsRefusedWithFilePlaceAndFault) {
    std::string chain;
    // c0 includes c1, and so on up to c19, which includes c20. Main and c0 to c14 make 16 files,
    // so the refusal is expected in c14, at its include of c15.
    for (int i = 0; i < 20; ++i)
        write("scenes/parts/c" + std::to_string(i) + ".json",
              R"({"version": 1, "objects": [{"include": "parts/c)" + std::to_string(i + 1) + R"(.json"}]})");
    // Ends the chain with a valid file, so the depth limit is the only reason to refuse it.
    write("scenes/parts/c20.json", R"({"version": 1, "objects": []})");
    write("scenes/parts/broken.json", "{\"version\": 1,\n \"objects\": [ {\"name\": \"A\", } ]}");
    ::mkfifo(m_dir.file("scenes/parts/pipe.json").c_str(), 0600);

    struct Case {
        const char* name;
        std::string scene; // Main.json
        std::string file;  // the file named, below the scenes folder
        // Compared as a prefix, so it may stop early: the deep case gives only the first steps of
        // a longer path. A fault in the JSON text has a line and column first, as with 1e400; 1e39
        // fits a double but not a float, so that place is the path alone.
        std::string place;
        // Looked for anywhere in the message, since it may follow a longer place or, for the
        // broken include, be the note on who included the file.
        std::string fault;
    } cases[] = {
        {"a number out of range", R"({"version": 1, "objects": [{"name": "A", "position": [1e400, 0, 0]}]})",
         "Main.json", "line 1, column 59: /objects/0/position/0", "number overflow"},
        {"a float field out of float range",
         R"({"version": 1, "objects": [{"name": "A", "position": [1e39, 0, 0]}]})", "Main.json",
         "/objects/0/position/0", "out of range"},
        {"an unsigned beyond int range",
         R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Camera", "depth": 18446744073709551615}]}]})",
         "Main.json", "/objects/0/components/0/depth", "expected a whole number"},
        {"50,000 children deep", deep(50000), "Main.json", "/objects/0/children/0/children/0",
         "nested deeper than 64 levels"},
        {"an include out of the assets folder",
         R"({"version": 1, "objects": [{"include": "../../../../etc/passwd"}]})", "Main.json",
         "/objects/0/include", "leaves the scenes folder"},
        {"an include by absolute path", R"({"version": 1, "objects": [{"include": "/etc/passwd"}]})",
         "Main.json", "/objects/0/include", "is an absolute path"},
        {"a prefab file out of the folder", R"({"version": 1, "prefabFiles": ["parts/../../x.json"]})",
         "Main.json", "/prefabFiles/0", "leaves the scenes folder"},
        {"an include that does not parse", R"({"version": 1, "objects": [{"include": "parts/broken.json"}]})",
         "parts/broken.json", "line 2, column 29: /objects/0",
         "(included at " + m_dir.file("scenes/Main.json") + ": /objects/0/include)"},
        {"an include that is a pipe", R"({"version": 1, "objects": [{"include": "parts/pipe.json"}]})",
         "Main.json", "/objects/0/include", "is a named pipe"},
        {"includes 20 files deep", R"({"version": 1, "objects": [{"include": "parts/c0.json"}]})",
         "parts/c14.json", "/objects/0/include", "includes nest deeper than 16 files"},
        {"a grid of 100,000 x 100,000",
         R"({"version": 1, "prefabs": {"W": {"name": "W"}}, "objects": [{"grid": {"prefab": "W", "rows": 100000, "cols": 100000}}]})",
         "Main.json", "/objects/0/grid", "a grid of 100000 x 100000 makes more than 100000 copies"},
        {"a prefab that holds itself",
         R"({"version": 1, "prefabs": {"P": {"name": "P", "children": [{"prefab": "P"}]}}, "objects": [{"prefab": "P"}]})",
         "Main.json", "/prefabs/P/name", "objects nest deeper than 64 levels"},
        {"three grids of 90,000",
         R"({"version": 1, "prefabs": {"W": {"name": "W"}}, "objects": [
            {"name": "A", "children": [{"grid": {"prefab": "W", "rows": 300, "cols": 300}}]},
            {"name": "B", "children": [{"grid": {"prefab": "W", "rows": 300, "cols": 300}}]},
            {"name": "C", "children": [{"grid": {"prefab": "W", "rows": 300, "cols": 300}}]}]})",
         "Main.json", "/objects/2/children/0/grid", "the scene holds more than 200000 objects"},
    };
    // Main.json is overwritten for each case while the files in parts stay. The checks are
    // EXPECTs, so one failing case does not hide the rest.
    for (const Case& c : cases) {
        write("scenes/Main.json", c.scene);
        const std::string msg = load("Main");
        const std::string head = scenes() + "/" + c.file + ": " + c.place;
        // rfind with position 0 tries only the start of the text, so this means "begins with". A
        // scene that loads gives "", which fails here too.
        EXPECT_EQ(msg.rfind(head, 0), 0u)
            << c.name << ":\n  got:  " << msg.substr(0, 400) << "\n  want: " << head;
        EXPECT_NE(msg.find(c.fault), std::string::npos) << c.name << ": " << msg.substr(0, 400);
    }
}

TEST_F(HostileScenes, SceneNamesStayInTheScenesFolder) {
    // A valid scene, so "../outside" would load if the name were let through; a missing file
    // cannot be what refuses it.
    write("outside.json", R"({"version": 1, "objects": []})");
    write("scenes/parts/Inner.json", R"({"version": 1, "objects": []})");
    EXPECT_EQ(load("parts/Inner"), "") << "a scene in a subfolder is a scene";
    // The last two spell the path of a scene that does exist, and must be refused all the same.
    for (const char* name :
         {"../outside", "parts/../../outside", "/etc/passwd", "", "parts//Inner", "./parts/Inner"}) {
        const std::string msg = load(name);
        EXPECT_NE(msg.find("is not a scene name"), std::string::npos) << name << ": " << msg;
    }
}

// Parsed files are kept for the next load; a file edited between loads is read afresh, also when
// the edit keeps its length, and one edited into a fault is refused as before.
TEST_F(HostileScenes, AFileEditedBetweenLoadsIsReadAfresh) {
    // Does not catch SceneError, so an unexpected refusal fails the test. All three names are
    // looked up, so an object left from an older text would show, as in "/A/B".
    auto names = [&](const std::string& name) {
        engine::Scene scene(name, 0);
        engine::loadSceneFile(m_dir.path(), name, scene);
        std::string out;
        for (const char* n : {"/A", "/B", "/C"})
            if (scene.find(n)) out += n;
        return out;
    };
    write("scenes/Main.json", R"({"version": 1, "objects": [{"include": "parts/shared.json"}]})");
    write("scenes/Other.json", R"({"version": 1, "objects": [{"include": "parts/shared.json"}]})");
    write("scenes/parts/shared.json", R"({"version": 1, "objects": [{"name": "A"}]})");
    EXPECT_EQ(names("Main"), "/A");
    EXPECT_EQ(names("Main"), "/A");
    // Same length as the text before it, so the file size cannot reveal the edit.
    write("scenes/parts/shared.json", R"({"version": 1, "objects": [{"name": "B"}]})");
    EXPECT_EQ(names("Main"), "/B");
    // Other shares the include but was not loaded before the edit.
    EXPECT_EQ(names("Other"), "/B");
    write("scenes/parts/shared.json", R"({"version": 1, "objects": [{"name": "C"}, ]})");
    // Loaded twice to show that the fault is reported in full again and not only on the first try.
    for (const char* scene : {"Main", "Main"}) {
        const std::string msg = load(scene);
        EXPECT_EQ(msg.rfind(scenes() + "/parts/shared.json: line 1, column 43: /objects/1", 0), 0u) << msg;
        EXPECT_NE(msg.find("included at " + scenes() + "/Main.json: /objects/0/include"), std::string::npos)
            << msg;
    }
    write("scenes/parts/shared.json", R"({"version": 1, "objects": [{"name": "C"}]})");
    EXPECT_EQ(names("Other"), "/C");

    // Parsed ahead on a thread of its own while the loads go on: the same objects and the same
    // faults, however the two meet.
    write("scenes/Bad.json", "{\"version\": 1,\n \"objects\": [ {\"name\": \"A\", } ]}");
    for (const char* name : {"A", "B"}) {
        write("scenes/parts/shared.json",
              std::string(R"({"version": 1, "objects": [{"name": ")") + name + R"("}]})");
        // Bad does not parse and Missing has no file; neither may disturb this call. The loads
        // below follow without waiting.
        engine::preparseScenes(m_dir.path(), {"Bad", "Main", "Other", "Missing"});
        EXPECT_EQ(names("Other"), std::string("/") + name);
        EXPECT_EQ(names("Main"), std::string("/") + name);
        EXPECT_EQ(load("Bad").rfind(scenes() + "/Bad.json: line 2, column 29: /objects/0", 0), 0u)
            << load("Bad");
        // Comes before the next round rewrites shared.json; the load after it must still give the
        // same objects.
        engine::stopPreparsing();
        EXPECT_EQ(names("Main"), std::string("/") + name);
    }
}

} // namespace
