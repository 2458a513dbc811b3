#pragma once

#include "engine/core/fields.hpp"

// The player's sound choice, shared by the main menu and the in-level controls. Each screen has
// two sound buttons in one place, `VolumeOn` ("Sound on") and `Volumeoff` ("Sound off"), one of
// them showing; the behaviour passes its own two fields, so a missing button names that
// behaviour's class and field.
namespace state {

// The values stored under "SoundOn".
enum class Sound { On = 1, Off = 2 };

// Restores the stored choice when a screen starts: 2 shows `Volumeoff` and mutes, 1 shows
// `VolumeOn` and unmutes; absent (or any other value) leaves the volume and both buttons as the
// scene has them. After a restart the shown button thus offers what is already the case until
// it is pressed once.
void restoreSound(const engine::ObjectRef& VolumeOn, const engine::ObjectRef& Volumeoff);

// A press on a sound button: the choice is stored, the volume set, and the buttons swapped so
// that the one showing offers the other choice.
void chooseSound(Sound choice, const engine::ObjectRef& VolumeOn, const engine::ObjectRef& Volumeoff);

} // namespace state
