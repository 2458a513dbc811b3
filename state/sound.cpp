/*
 * Keeps the stored choice, the audio volume and the two buttons in step: restoring reads the
 * choice, a press writes it.
 */
#include "state/sound.hpp"

#include "engine/core/components.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/runtime.hpp"
#include "state/game_keys.hpp"

namespace state {

void restoreSound(const engine::ObjectRef& VolumeOn, const engine::ObjectRef& Volumeoff) {
    // An absent key reads as 0, which matches neither choice, so nothing changes.
    const int stored = engine::rt().prefs().getInt(prefkey::kSoundOn);
    if (stored == static_cast<int>(Sound::Off)) {
        Volumeoff->setActive(true);
        VolumeOn->setActive(false);
        engine::Audio::setVolume(0);
    } else if (stored == static_cast<int>(Sound::On)) {
        Volumeoff->setActive(false);
        VolumeOn->setActive(true);
        engine::Audio::setVolume(1);
    }
}

void chooseSound(Sound choice, const engine::ObjectRef& VolumeOn, const engine::ObjectRef& Volumeoff) {
    const bool on = choice == Sound::On;
    engine::rt().prefs().setInt(prefkey::kSoundOn, static_cast<int>(choice));
    engine::Audio::setVolume(on ? 1 : 0);
    // The reverse of restoreSound: choosing On hides VolumeOn and shows Volumeoff.
    VolumeOn->setActive(!on);
    Volumeoff->setActive(on);
}

} // namespace state
