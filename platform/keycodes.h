// The keyboard layer: SDL scancodes to the game's key numbers (set-1 scan codes, extended + 128) and back.
#pragma once

#include <SDL_scancode.h>

#include <string>

namespace platform {

/// The game's key number of an SDL scancode; 0 when the key has no number.
int keyOfScancode(SDL_Scancode scancode);

/// The SDL scancode of a game key number; SDL_SCANCODE_UNKNOWN when the number names no key.
SDL_Scancode scancodeOfKey(int code);

/// The character a key types on a US layout, with Shift applied when `shift` ("" for keys without one).
std::string keyCharacter(int code, bool shift);

} // namespace platform
