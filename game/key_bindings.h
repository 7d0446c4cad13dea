// keys.ini: loading and saving the players' key bindings.
#pragma once

#include <string>
#include <string_view>

#include "engine/players/key_bindings.h"

namespace game {

/// Reads name(code) lines into the map (names lower-cased, later lines win); a missing file changes nothing.
void loadBindings(std::string_view gamePath, players::KeyBindings& bindings);

/// The exact bytes keys.ini is written with: the twelve actions in order, absent ones as 0.
std::string bindingsFileText(const players::KeyBindings& bindings);

/// Writes keys.ini; false (and nothing written) when the file cannot be created.
bool saveBindings(std::string_view gamePath, const players::KeyBindings& bindings);

} // namespace game
