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
        rt = gameRuntime((dir / "prefs.json").string());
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
    // The centre of the laid-out UI object at `path`, or (-1, -1) when it is not on screen.
    std::pair<int, int> centreOf(const std::string& path) {
        engine::GameObject* o = rt->activeScene()->find(path);
        for (const auto& e : layer->layout().elements())
            if (o && e.object == o) return {int(e.box.cx()), int(e.box.cy())};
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

// A player who has agreed to the privacy terms: the consent panel stays down.
void agreeBeforehand(engine::Runtime& rt) {
    rt.prefs().setString("isFirstPlay", "false");
}

TEST_F(GameSceneTest, PlayOnTheMainMenuOpensTheLevelChoice) {
    ASSERT_FALSE(rt->buildScenes().empty());
    agreeBeforehand(*rt);
    rt->loadNow(rt->buildScenes().front());
    rt->frame();
    layer = std::make_unique<engine::ui::UiLayer>(*rt);
    layer->setSize(1280, 720);
    auto play = buttonAt("PLAY");
    ASSERT_GE(play.first, 0) << "no PLAY button on " << rt->activeScene()->name();
    click(play);
    for (int i = 0; i < 3 && rt->activeScene()->name() == rt->buildScenes().front(); ++i)
        rt->frame();
    EXPECT_EQ(rt->activeScene()->name(), "LevelSelection");
    // The new scene's buttons are placed on the next event.
    layer->setSize(1280, 720);
    EXPECT_GE(buttonAt("Back").first, 0);
}

// Every dialog of the menus covers the screen: with one open, a press where a menu button sits
// behind it reaches nothing, and the dialog's own buttons still work.
TEST_F(GameSceneTest, AnOpenQuitPanelSwallowsPressesToTheMenuBehindIt) {
    agreeBeforehand(*rt);
    rt->loadNow("Main");
    rt->frame();
    layer = std::make_unique<engine::ui::UiLayer>(*rt);
    layer->setSize(1280, 720);
    auto browserLines = [&] {
        int n = 0;
        for (const auto& l : rt->journal().lines())
            n += l.rfind("browser ", 0) == 0;
        return n;
    };
    const auto privacy = buttonAt("Privacy policy");
    const auto exit = buttonAt("Exit");
    ASSERT_GE(privacy.first, 0);
    ASSERT_GE(exit.first, 0);
    click(privacy);
    rt->frame();
    ASSERT_EQ(browserLines(), 1) << "the menu button itself must work while no dialog is open";

    click(exit);
    rt->frame();
    layer->setSize(1280, 720);
    ASSERT_GE(buttonAt("No, stay").first, 0) << "Exit did not open the quit panel";
    for (auto at : {privacy, buttonAt("PLAY"), exit}) {
        click(at);
        rt->frame();
    }
    EXPECT_EQ(browserLines(), 1) << "a press went through the quit panel to Privacy policy";
    EXPECT_EQ(rt->activeScene()->name(), "Main") << "a press went through the quit panel to PLAY";

    click(buttonAt("No, stay"));
    rt->frame();
    layer->setSize(1280, 720);
    EXPECT_LT(buttonAt("No, stay").first, 0);
    click(privacy);
    rt->frame();
    EXPECT_EQ(browserLines(), 2);
}

// On a first start the consent panel holds the menu: PLAY does nothing until the player answers.
TEST_F(GameSceneTest, TheConsentPanelOfAFirstStartHoldsTheMenuUntilAnswered) {
    rt->loadNow("Main");
    rt->frame();
    layer = std::make_unique<engine::ui::UiLayer>(*rt);
    layer->setSize(1280, 720);
    const auto play = buttonAt("PLAY");
    ASSERT_GE(buttonAt("Agree").first, 0) << "no consent panel on a first start";
    click(play);
    for (int i = 0; i < 3; ++i)
        rt->frame();
    EXPECT_EQ(rt->activeScene()->name(), "Main") << "PLAY went through the consent panel";

    click(buttonAt("Agree"));
    rt->frame();
    layer->setSize(1280, 720);
    EXPECT_LT(buttonAt("Agree").first, 0);
    EXPECT_EQ(rt->prefs().getString("isFirstPlay"), "false");
    click(play);
    for (int i = 0; i < 3 && rt->activeScene()->name() == "Main"; ++i)
        rt->frame();
    EXPECT_EQ(rt->activeScene()->name(), "LevelSelection");
}

// The colour question on the colour step holds START, which lies outside the question's box.
TEST_F(GameSceneTest, AnOpenColourQuestionSwallowsPressesToTheStepBehindIt) {
    rt->loadNow("LevelSelection");
    rt->frame();
    layer = std::make_unique<engine::ui::UiLayer>(*rt);
    auto press = [&](const std::string& path) {
        layer->setSize(1280, 720);
        auto at = centreOf(path);
        ASSERT_GE(at.first, 0) << path << " is not on screen";
        click(at);
        rt->frame();
    };
    press("/Canvas/LevelSelectionPanel/Grid/Level1");
    press("/Canvas/ColorSelction/TractorSelection/Select");
    layer->setSize(1280, 720);
    const auto start = centreOf("/Canvas/ColorSelction/ColorSelction2/Start");
    ASSERT_GE(start.first, 0);
    press("/Canvas/ColorSelction/ColorSelction2/Paint/Apply");
    engine::GameObject& loading = *rt->activeScene()->find("/Canvas/LoadingPanel");
    ASSERT_TRUE(rt->activeScene()->find("/Canvas/ColorSelction/confirmationPanel")->activeInHierarchy());

    click(start);
    rt->frame();
    EXPECT_FALSE(loading.activeSelf()) << "START behind the colour question started the level";

    press("/Canvas/ColorSelction/confirmationPanel/No");
    layer->setSize(1280, 720);
    click(start);
    rt->frame();
    EXPECT_TRUE(loading.activeSelf()) << "START did not work once the question was answered";
}

} // namespace
} // namespace uitest
