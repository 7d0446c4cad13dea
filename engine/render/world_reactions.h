// The world's reactions to a frame's step: dust, debris, bubbles and splashes, and the surface strips.
#pragma once

#include "engine/core/random.h"
#include "engine/level/objects.h"
#include "engine/physics/world.h"
#include "engine/render/camera.h"

struct Engine;

namespace render {

/// Turns this frame's contacts and water entries into effects and moves the surface strips; runs once
/// per frame after the step, with the rounded camera position (X, Y) and the zoom z.
void worldReactions(Engine& engine, int X, int Y, double z);

/// Moves the surface strips: springs, damping, neighbour coupling, the push of bodies, and the growth and
/// trimming of water strips so that they cover the view widened by 300 pixels on every side.
void surfaceUpdate(level::Objects& objects, const physics::World& world, core::Random& random,
                   const Camera& camera, int X, int Y, double z);

} // namespace render
