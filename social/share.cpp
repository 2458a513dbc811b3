/*
 * Builds the recommendation text once, at creation, and hands that same text to the platform on
 * each press.
 */
#include "social/share.hpp"

#include "engine/core/platform.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/settings.hpp"
#include "state/pages.hpp"

VEL_CLASS_TABLE(Share, VEL_HANDLER(ShareText))

void Share::create() {
    auto& settings = engine::rt().settings();
    // Must come before getText below reads the key.
    settings.addDefault(state::kStorePage, state::kStorePageDefault);
    subject = "Vellaria";
    body = settings.getText(state::kStorePage) + "  Enjoy Farming in the Valleys";
}

void Share::ShareText() {
    engine::rt().platform().share(subject, body);
}
