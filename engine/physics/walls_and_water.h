// Half-spaces and water spaces acting on single particles: walls push out, water damps and pushes.
#pragma once

#include "engine/physics/collision.h"
#include "engine/physics/world.h"

namespace physics {

/// Pushes every particle of a movable body out of every half-space (at most 10 per call) and records
/// one wall contact per particle per frame through the log.
void halfSpacePass(World& world, ContactLog& log);

/// Damps and pushes every particle of a movable body under every water space and rebuilds the
/// water-contact list (a particle under two water spaces is listed twice).
void waterPass(World& world);

} // namespace physics
