// The per-frame updates of player 1 (with the game's global keys) and player 2, read from their bindings.
#pragma once

#include <string_view>

#include "engine/level/progression.h"

struct Engine;

namespace players {

/// The key bound to an action, or an input of its player's pad bound to it, is down in this frame
/// (bindings are looked up by name at every test).
bool actionHeld(const Engine& engine, std::string_view action);
/// The action's key or pad input went up since the previous frame and neither holds it now.
bool actionReleased(const Engine& engine, std::string_view action);

/// Player 1's frame: drawing switches, level.ini on Space, the world mouse, L, zoom, roll, shape,
/// stiffness and jump, camera mode, shock, grab, and Return restarting the level.
void player1Update(Engine& engine, level::Progression& progression);

/// Player 2's frame: roll, shape, stiffness and jump, the fixed keys 1 (reverse every velocity) and
/// 2 (weightless new particles while held), shock and grab.
void player2Update(Engine& engine);

} // namespace players
