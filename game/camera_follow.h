// The play camera: follows player 1, player 2 or both, and shakes.
#pragma once

#include <cstdint>

struct Engine;

namespace game {

/// Moves the camera a twentieth of the way to its target in the engine's camera mode (1 follows player 1,
/// 2 player 2, 3 both, zooming out to keep them framed), sets the zoom, and applies the shake.
void followCamera(Engine& engine);

} // namespace game
