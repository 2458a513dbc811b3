// The store under the faults a player's machine meets: a second copy of the game, a kill in the
// middle of a save, a damaged file, planted links, a folder that cannot be written.
#include "engine/core/json_util.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/temp_folder.hpp"

#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::Prefs;

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (auto& l : lines)
        s += l + "\n";
    return s;
}

// Names in the folder that start with `prefix`.
std::vector<std::string> namesStarting(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> out;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d))
            if (std::strncmp(e->d_name, prefix.c_str(), prefix.size()) == 0) out.push_back(e->d_name);
        ::closedir(d);
    }
    return out;
}

class Store : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.ok()) << m_dir.error(); }
    std::string file() const { return m_dir.file("prefs.json"); }
    // Saves `n` stores in turn, the k-th holding LevelUnlocked k.
    void saveInTurn(int n) {
        for (int k = 1; k <= n; ++k) {
            Prefs p(file());
            p.setInt("LevelUnlocked", k);
            p.setString("isFirstPlay", "false");
            p.save();
        }
    }
    engine::TempFolder m_dir{"vellaria-test"};
};

TEST_F(Store, ASecondCopyReadsButNeverWritesAndSaysSo) {
    Prefs first(file());
    first.setInt("LevelUnlocked", 6);
    first.save();
    EXPECT_FALSE(first.heldElsewhere());
    {
        Prefs second(file());
        EXPECT_TRUE(second.heldElsewhere());
        EXPECT_EQ(second.getInt("LevelUnlocked"), 6) << "the second copy still shows the progress";
        EXPECT_TRUE(has(joined(second.takeNotices()), "already running")) << "told in words";
        second.setInt("LevelUnlocked", 1);
        second.save();
    }
    EXPECT_EQ(Prefs::decode(readAll(file())).ints.at("LevelUnlocked"), 6) << "the second copy wiped nothing";
    first.setInt("LevelUnlocked", 7);
    first.save();
    EXPECT_EQ(Prefs::decode(readAll(file())).ints.at("LevelUnlocked"), 7);
    EXPECT_TRUE(first.takeNotices().empty());
}

TEST_F(Store, TwoProcessesOnOneStoreNeverSeeAPartialFile) {
    // One game saves as fast as it can; a second one started meanwhile, and a reader, see only
    // whole stores, and the second one never writes.
    {
        Prefs p(file());
        p.setInt("Counter", 0);
        p.save();
    }
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Prefs p(file());
        for (int i = 1;; ++i) {
            p.setInt("Counter", i);
            p.setString("Padding", std::string(static_cast<size_t>(i % 5000), 'x'));
            p.save();
        }
    }
    ::usleep(50 * 1000);
    int partial = 0, reads = 0, last = -1;
    for (int i = 0; i < 2000; ++i) {
        std::string text, err;
        if (!engine::jsonutil::readFile(file(), text, err)) continue;
        ++reads;
        Prefs::Contents c = Prefs::decode(text);
        if (!c.clean() || c.texts["Padding"].size() != static_cast<size_t>(c.ints["Counter"] % 5000))
            ++partial;
        last = c.ints["Counter"];
    }
    Prefs second(file());
    EXPECT_TRUE(second.heldElsewhere());
    second.setInt("Counter", -5);
    second.save();
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_GT(reads, 1000);
    EXPECT_EQ(partial, 0) << "of " << reads << " reads";
    EXPECT_GT(last, 0) << "the first copy was saving while it was read";
    Prefs after(file());
    EXPECT_FALSE(after.heldElsewhere()) << "the lock went with the killed game";
    EXPECT_GT(after.getInt("Counter"), 0) << "the second copy's value never reached the file";
}

TEST_F(Store, KilledAtRandomMomentsOfSavingNothingIsLostOrTorn) {
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> pause(1, 40);
    int lastSeen = 0;
    const int rounds = 60;
    for (int round = 0; round < rounds; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Prefs p(file());
            for (int i = p.getInt("Counter") + 1;; ++i) {
                p.setInt("Counter", i);
                p.setString("Padding", std::string(static_cast<size_t>(i * 37 % 3000), 'y'));
                p.save();
            }
        }
        ::usleep(static_cast<useconds_t>(pause(rng) * 1000));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        Prefs p(file());
        ASSERT_TRUE(p.loadWarning().empty()) << "round " << round << ": " << p.loadWarning();
        const int n = p.getInt("Counter");
        EXPECT_GE(n, lastSeen) << "round " << round << ": a completed save was lost";
        EXPECT_EQ(p.getString("Padding").size(), static_cast<size_t>(n * 37 % 3000)) << "round " << round;
        lastSeen = n;
        for (int b = 1; b <= Prefs::kBackups; ++b) {
            if (exists(Prefs::backupFile(file(), b))) {
                EXPECT_TRUE(Prefs::decode(readAll(Prefs::backupFile(file(), b))).clean())
                    << "round " << round << ": backup " << b;
            }
        }
        EXPECT_TRUE(namesStarting(m_dir.path(), "prefs.json.tmp").empty())
            << "round " << round << ": what a killed save left is removed at the next start";
    }
    EXPECT_GT(lastSeen, rounds) << "the children were saving when they were killed";
}

TEST_F(Store, KeepsTheLastThreeStoresAndStartsFromTheNewestGoodOne) {
    saveInTurn(5);
    for (int b = 1; b <= 3; ++b)
        EXPECT_EQ(Prefs::decode(readAll(Prefs::backupFile(file(), b))).ints.at("LevelUnlocked"), 5 - b);
    EXPECT_FALSE(exists(Prefs::backupFile(file(), 4)));

    // The store does not parse: the newest backup stands in, the bad file is kept.
    write(file(), "{\"version\": 1, \"ints\": {\"LevelUnlocked\": ");
    {
        Prefs p(file());
        EXPECT_EQ(p.getInt("LevelUnlocked"), 4);
        EXPECT_EQ(p.getString("isFirstPlay"), "false");
        const std::string told = joined(p.takeNotices());
        EXPECT_TRUE(has(told, "could not be read")) << told;
        EXPECT_TRUE(has(told, "last good backup")) << told;
        EXPECT_TRUE(has(told, file() + ".corrupt-1")) << told;
        EXPECT_EQ(readAll(file() + ".corrupt-1"), "{\"version\": 1, \"ints\": {\"LevelUnlocked\": ");
        EXPECT_TRUE(Prefs::decode(readAll(file())).clean()) << "a good store is on the disk at once";
    }
    // One bad value and a damaged newest backup: backup 2 stands in, the good keys lie over it.
    write(Prefs::backupFile(file(), 1), "garbage");
    write(Prefs::backupFile(file(), 2), R"({"version": 1, "ints": {"LevelUnlocked": 2, "Simul": 1}})");
    write(
        file(),
        R"({"version": 1, "ints": {"LevelUnlocked": 9, "SoundOn": 1.5}, "texts": {"isFirstPlay": "false"}})");
    Prefs p(file());
    EXPECT_EQ(p.getInt("LevelUnlocked"), 9) << "the bad file's good keys win";
    EXPECT_EQ(p.getInt("Simul"), 1) << "from the backup";
    EXPECT_FALSE(p.hasKey("SoundOn")) << "the bad value alone is dropped";
    EXPECT_TRUE(has(p.loadWarning(), "/ints/SoundOn: expected a whole number, got 1.5")) << p.loadWarning();
    EXPECT_TRUE(has(p.loadWarning(), Prefs::backupFile(file(), 2))) << p.loadWarning();
    EXPECT_TRUE(has(joined(p.takeNotices()), "/ints/SoundOn"));
}

// Each hostile store: no crash, a message naming the file and the place, nothing of the last good
// store lost.
TEST_F(Store, HostileFilesAreKeptAsideAndTheProgressSurvives) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make; // puts the bad store in place
        const char* fault;                            // in the warning
        bool salvaged;                                // the bad file's good key is kept
    } cases[] = {
        {"a number out of double range",
         [](const std::string& f) { write(f, R"({"version":1,"ints":{"LevelNumber":1e400,"Truck":2}})"); },
         "line 1, column 40: /ints/LevelNumber: number overflow", false},
        {"nested 100,000 deep",
         [](const std::string& f) {
             write(f, "{\"version\":1,\"ints\":" + std::string(100000, '[') + std::string(100000, ']') + "}");
         },
         "nested deeper than 64 levels", false},
        {"one value out of range",
         [](const std::string& f) {
             write(f, R"({"version":1,"ints":{"LevelNumber":18446744073709551615,"Truck":2}})");
         },
         "/ints/LevelNumber: expected a whole number", true},
        {"a named pipe", [](const std::string& f) { ::mkfifo(f.c_str(), 0600); }, "is a named pipe", false},
        {"a link to /dev/zero", [](const std::string& f) { ::symlink("/dev/zero", f.c_str()); },
         "is a device", false},
        {"2 MB", [](const std::string& f) { write(f, std::string(2 << 20, ' ')); }, "is larger than 1 MB",
         false},
    };
    for (const Case& c : cases) {
        engine::TempFolder dir("vellaria-test");
        const std::string f = dir.file("prefs.json");
        {
            Prefs good(f);
            good.setInt("LevelUnlocked", 8);
            good.save();
            good.setInt("LevelUnlocked", 9);
            good.save(); // backup 1 holds 8, the store 9
        }
        ::unlink(f.c_str());
        c.make(f);
        Prefs p(f);
        EXPECT_TRUE(has(p.loadWarning(), f)) << c.name << ": " << p.loadWarning();
        EXPECT_TRUE(has(p.loadWarning(), c.fault)) << c.name << ": " << p.loadWarning();
        EXPECT_TRUE(has(p.loadWarning(), f + ".corrupt-1")) << c.name << ": " << p.loadWarning();
        EXPECT_EQ(p.getInt("LevelUnlocked"), 8) << c.name << ": the newest good backup stands in";
        EXPECT_EQ(p.getInt("Truck"), c.salvaged ? 2 : 0) << c.name;
        EXPECT_FALSE(p.takeNotices().empty()) << c.name << ": the player is told";
        struct stat st {};
        EXPECT_TRUE(::lstat(f.c_str(), &st) == 0 && S_ISREG(st.st_mode)) << c.name << ": a good store again";
    }
    struct stat st {};
    ASSERT_EQ(::stat("/dev/zero", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << "only the link was moved aside";
}

TEST_F(Store, PlantedLinksAreNeverWrittenThroughAndALinkedStoreStaysALink) {
    const std::string victim = m_dir.file("victim.txt");
    write(victim, "precious");
    ASSERT_EQ(::symlink(victim.c_str(), engine::jsonutil::tempFileFor(file()).c_str()), 0);
    {
        Prefs p(file());
        EXPECT_FALSE(exists(engine::jsonutil::tempFileFor(file()))) << "a stale temporary name is removed";
        ASSERT_EQ(::symlink(victim.c_str(), engine::jsonutil::tempFileFor(file()).c_str()), 0);
        p.setInt("LevelUnlocked", 3);
        p.save();
    }
    EXPECT_EQ(readAll(victim), "precious");
    EXPECT_EQ(Prefs(file()).getInt("LevelUnlocked"), 3);

    // A player who keeps the store elsewhere through a link keeps the link.
    const std::string real = m_dir.file("real.json"), link = m_dir.file("linked.json");
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    write(real, R"({"version": 1, "ints": {"LevelUnlocked": 4}})");
    {
        Prefs p(link);
        EXPECT_EQ(p.getInt("LevelUnlocked"), 4);
        p.setInt("LevelUnlocked", 5);
        p.save();
    }
    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(Prefs::decode(readAll(real)).ints.at("LevelUnlocked"), 5);
}

TEST_F(Store, AFolderThatCannotBeWrittenIsToldOnceAndTheGameGoesOn) {
    {
        Prefs p(file());
        p.setInt("LevelUnlocked", 2);
        p.save();
    }
    ASSERT_EQ(::chmod(m_dir.path().c_str(), 0555), 0);
    // Run as an ordinary user, since the super-user writes anywhere.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
        Prefs p(file());
        if (p.getInt("LevelUnlocked") != 2) ::_exit(11);
        p.takeNotices();
        int told = 0;
        for (int frame = 0; frame < 50; ++frame) {
            p.setInt("LevelUnlocked", 3 + frame);
            p.saveIfDirty();
            // An error for the player, not a warning.
            for (auto& n : p.takeKindedNotices())
                told += has(n.text, "cannot be saved") && n.kind == engine::NoticeKind::Error ? 1 : 100;
        }
        if (told != 1) ::_exit(12);
        if (!p.dirty()) ::_exit(13); // still waiting to be saved
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(m_dir.path().c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see the exit codes in the child above";
    EXPECT_EQ(Prefs(file()).getInt("LevelUnlocked"), 2) << "the old store is whole";
}

TEST_F(Store, TheRuntimeLogsEachNoticeAndHandsItToTheUi) {
    write(file(), R"({"version": 1, "ints": {"LevelUnlocked": 3, "SoundOn": "loud"}})");
    engine::Runtime::Options o;
    o.prefsFile = file();
    o.scenarioMode = true;
    {
        engine::Runtime rt(o);
        rt.log().quiet = true;
        const std::string notice = rt.takeNotice();
        EXPECT_TRUE(has(notice, "/ints/SoundOn")) << notice;
        EXPECT_EQ(rt.takeNotice(), "") << "each notice is handed out once";
        EXPECT_EQ(rt.prefs().getInt("LevelUnlocked"), 3);
        ASSERT_FALSE(rt.log().lines().empty());
        EXPECT_EQ(rt.log().lines().front(), "warning: " + notice) << "a headless run logs it";
    }
    // The runtime's end released the store: the next one holds it.
    engine::Runtime rt(o);
    EXPECT_FALSE(rt.prefs().heldElsewhere());
    EXPECT_EQ(rt.takeNotice(), "");
}

} // namespace
