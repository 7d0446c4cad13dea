// The "settings" window where the players rebind their keys, and the modal capture of one key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/engine.h"

namespace game {

/// Title of the controls window; its frame step acts only while it is the active window.
inline constexpr const char* controlsWindowTitle = "settings";

/// Opens the controls window: a button per action of each player and "save keys".
void openControlsWindow(Engine& engine);

/// While "settings" is active: a clicked action button captures a key and binds it ("jump" with the
/// check, the others at once); "save keys" writes keysFile and closes the window. `windowed` as for
/// captureKey.
void controlsWindowStep(Engine& engine, std::string_view keysFile, bool windowed);

/// Modal: shows "Press A Key" over the dimmed screen and waits, still pumping the platform's events,
/// until a key is down; returns the lowest code down. A close request ends the program (windowed).
int captureKey(Engine& engine, bool windowed);

/// Binds name to code unless some binding already holds the code ("key already in use !" in red);
/// otherwise reports "key set (name=code)" in green.
void setBindingWithCheck(Engine& engine, const std::string& name, int16_t code);

} // namespace game
