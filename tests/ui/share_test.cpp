// Sharing on the desktop: the text goes to the clipboard and a notice says so for a few seconds.
#include "engine/core/log.hpp"
#include "engine/core/platform.hpp"
#include "engine/ui/ui_layer.hpp"

#include "tests/support/temp_dir.hpp"
#include "tests/ui/ui_fixture.hpp"

#include <SDL.h>

namespace uitest {
namespace {

TEST(DesktopShare, PutsTheTextOnTheClipboardAndSaysSo) {
    REQUIRE_GL();
    TempDir dir;
    engine::Runtime::Options o;
    o.assetsDir = VELLARIA_ASSETS_DIR;
    o.prefsFile = dir.file("prefs.json");
    engine::Runtime rt(o);
    rt.log().quiet = rt.journal().quiet = true;
    engine::ui::UiLayer layer(rt);
    SDL_SetClipboardText("something else");
    EXPECT_EQ(layer.toast(), "");

    const std::string text = "https://play.example.com/store/apps/details?id=com.example.vellaria  Enjoy";
    rt.platform().share("Vellaria", text);
    char* clip = SDL_GetClipboardText();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(std::string(clip), text);
    SDL_free(clip);
    EXPECT_EQ(layer.toast(), std::string(engine::ui::UiLayer::kSharedNotice) + "\n" + text);
    EXPECT_EQ(layer.toastKind(), engine::NoticeKind::Info) << "good news";
    EXPECT_EQ(rt.journal().lines().back(), "share Vellaria|" + text);

    // Twice is twice: the second share replaces the clipboard again.
    SDL_SetClipboardText("meanwhile");
    rt.platform().share("Vellaria", text);
    clip = SDL_GetClipboardText();
    EXPECT_EQ(std::string(clip), text);
    SDL_free(clip);
}

} // namespace
} // namespace uitest
