// The simulation step: one frame of integration, portals, ten relaxation and collision sub-steps,
// water and spin, as a visible list of stages.
#pragma once

#include "engine/physics/collision.h"
#include "engine/physics/level_order.h"
#include "engine/physics/world.h"

namespace physics {

/// Advances the world by one frame; both methods give the same world bit for bit.
void step(World& world, Method method = Method::Fast);

/// Verlet-integrates every particle of a movable body once, with air friction and the speed cap.
void integrate(World& world);

/// Recomputes every body's centre and bounding box from its particles (bodies without any are skipped).
void updateBounds(World& world);

/// Recomputes one body's centre and bounding box, as the step does (a body the step has not seen yet
/// gets its centre this way before liquid is poured into it).
void updateBodyBounds(Entity& body);

/// Relaxes every constraint once, in table order, each seeing the corrections of the ones before it.
void relaxConstraints(World& world);

/// The constraints are sorted into levels in blocks of this many (see LevelOrder::start): some sixteen
/// braced boxes, few enough that a block's particles stay in the nearest cache through its levels, enough
/// that its levels still fill groups of four. A lane of the threaded passes then crosses the borders of
/// its bands once per relaxation instead of once per level: a line at a border that the other lane's core
/// holds is slow to get, and on a settled pile of two lanes the relaxation took twice as long for it.
inline constexpr int32_t constraintBlockItems = 96;

/// Sorts the constraints into levels that share no particle, for the relaxation by levels.
void planConstraints(const World& world, LevelOrder& order);

/// relaxConstraints level by level, four constraints at a time: every particle sees its constraints in
/// table order, so the positions come out bit for bit the same.
void relaxConstraints(World& world, const LevelOrder& order);

/// Empties the body-pair list at the end of the step.
void clearBodyPairs(World& world);

/// Turns the particles of every spinning body about its centre by its spin (only p, so it becomes velocity).
void spin(World& world);

} // namespace physics
