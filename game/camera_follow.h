// The play camera: follows player 1, player 2 or both, and shakes.
#pragma once

#include <cstdint>

struct Engine;

namespace game {

/// Which player the camera follows: 1 player 1, 2 player 2, 3 both (zooming out to keep them framed).
enum class CameraMode : int { Player1 = 1, Player2 = 2, Both = 3 };

/// The next mode in the cycle 1 -> 2 -> 3 -> 1.
CameraMode nextCameraMode(CameraMode mode);

/// Moves the camera a twentieth of the way to its target, sets the zoom, and applies the shake.
void followCamera(Engine& engine, CameraMode mode);

} // namespace game
