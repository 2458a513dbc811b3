#include "frontend/privacy.hpp"

#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/runtime.hpp"
#include "state/game_keys.hpp"

VEL_CLASS_TABLE(privacy, VEL_FIELD(PrivacyPanel), VEL_HANDLER(showPrivacy), VEL_HANDLER(Agree),
                VEL_HANDLER(Refuse))

namespace {
bool agreed() {
    return engine::rt().prefs().hasKey(prefkey::kIsFirstPlay);
}
} // namespace

void privacy::start() {
    if (agreed()) return;
    engine::logMessage("第一次进入游戏");
    PrivacyPanel->setActive(true);
}

void privacy::showPrivacy() {
    PrivacyPanel->setActive(true);
}

void privacy::Agree() {
    PrivacyPanel->setActive(false);
    auto& prefs = engine::rt().prefs();
    prefs.setString(prefkey::kIsFirstPlay, "false");
    // At once, not at the end of the frame: the agreement survives the game being killed now.
    prefs.save();
}

void privacy::Refuse() {
    engine::logMessage(agreed() ? "非第一次进入游戏" : "第一次进入游戏");
    PrivacyPanel->setActive(false);
}
