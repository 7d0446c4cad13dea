// The portal pass: bodies whose centre crosses a connected portal come out of the portal it leads to.
#pragma once

#include "engine/physics/world.h"

namespace physics {

/// Moves every body whose centre crossed a connected portal in this frame to the portal it leads to.
void portalPass(World& world);

} // namespace physics
