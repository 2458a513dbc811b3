// The UI layer on the game's own scenes: presses reach the game's handlers.
#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "engine/ui/ui_layer.hpp"
#include "tests/ui/ui_fixture.hpp"

#include <filesystem>

namespace uitest {
namespace {

class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("vellaria-ui-game-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        engine::Runtime::Options o;
        o.assetsDir = VELLARIA_ASSETS_DIR;
        o.prefsFile = (dir / "prefs.json").string();
        o.scenarioMode = true;
        rt = std::make_unique<engine::Runtime>(o);
        rt->log().quiet = rt->journal().quiet = true;
    }
    void TearDown() override {
        layer.reset();
        rt.reset();
        std::filesystem::remove_all(dir);
    }
    // The centre of the visible button labelled `label`, or (-1, -1).
    std::pair<int, int> buttonAt(const std::string& label) {
        for (const auto& e : layer->layout().elements())
            if (e.button && e.button->label == label) return {int(e.box.cx()), int(e.box.cy())};
        return {-1, -1};
    }
    void click(std::pair<int, int> at) {
        layer->handleEvent(mouseButton(true, at.first, at.second));
        layer->handleEvent(mouseButton(false, at.first, at.second));
    }
    std::filesystem::path dir;
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<engine::ui::UiLayer> layer;
};

TEST_F(GameSceneTest, PlayOnTheMainMenuOpensTheLevelChoice) {
    ASSERT_FALSE(rt->buildScenes().empty());
    rt->loadNow(rt->buildScenes().front());
    rt->frame();
    layer = std::make_unique<engine::ui::UiLayer>(*rt);
    layer->setSize(1280, 720);
    auto play = buttonAt("PLAY");
    ASSERT_GE(play.first, 0) << "no PLAY button on " << rt->activeScene()->name();
    click(play);
    for (int i = 0; i < 3 && rt->activeScene()->name() == rt->buildScenes().front(); ++i) rt->frame();
    EXPECT_EQ(rt->activeScene()->name(), "LevelSelection");
    // The new scene's buttons are placed on the next event.
    layer->setSize(1280, 720);
    EXPECT_GE(buttonAt("Back").first, 0);
}

} // namespace
} // namespace uitest
