// The object catalogue: the constructors that build each kind of body from particles and constraints.
//
// Every constructor appends one body as the last entity of the table (callers may adjust its fields
// afterwards) and returns it. A body's own constraints are its collision edges; the constraints that only
// hold its shape (diagonals, spokes, hooks) are owned by the world entity. A constructor first checks that
// the tables have room for the whole object: when they do not, it creates nothing at all and returns
// nullptr, so no half-built body is ever left behind.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/random.h"
#include "engine/level/objects.h"
#include "engine/physics/world.h"

namespace level {

/// The brace argument of CreateBox that makes its diagonals world-owned braces.
inline constexpr int32_t braced = 1;

/// A box (x1, y1)-(x2, y2) of mass m, friction f, stiffness e, typed "box" or "box2" at random; its
/// diagonals are world-owned braces when brace > 0, else two more edges of its own.
physics::Entity* CreateBox(physics::World& world, core::Random& random, double x1, double y1, double x2,
                           double y2, float m, float f, float e, int32_t brace);

/// A braced "quad" over the rectangle spanned by two corners in any order; nullptr for a flat one.
physics::Entity* CreateQuad(physics::World& world, double x1, double y1, double x2, double y2, float m,
                            float f, float e);

/// A wheel of count rim particles (at least 3) around a centre particle, with world-owned spokes and, above
/// seven rim particles, cross braces; type "".
physics::Entity* CreateCircle(physics::World& world, double cx, double cy, double r, int32_t count, float f,
                              float e);

/// A 50 x 50 "poisonbox" holding 35 particles of "poison" liquid.
physics::Entity* CreatePoisonBox(physics::World& world, core::Random& random, double x, double y);

/// A 50 x 40 "aquarium" holding 34 particles of "water" and one "fisch".
physics::Entity* CreateAquarium(physics::World& world, core::Random& random, double x, double y);

/// A 60 x 100 "barrel".
physics::Entity* CreateBarrel(physics::World& world, core::Random& random, double x, double y);

/// An immovable 20 x 40 "firecave".
physics::Entity* CreateFirecave(physics::World& world, core::Random& random, double x, double y);

/// Player 1's 50 x 50 body ("player") with its spinner.
physics::Entity* CreatePlayer(physics::World& world, core::Random& random, double x, double y);

/// Player 2's 50 x 50 body ("player2") with its spinner.
physics::Entity* CreatePlayer2(physics::World& world, core::Random& random, double x, double y);

/// A frictionless 50 x 50 "icebox".
physics::Entity* CreateIcebox(physics::World& world, core::Random& random, double x, double y);

/// An immovable single point ("pin").
physics::Entity* CreatePin(physics::World& world, double x, double y);

/// An immovable "wall" along (x1, y1)-(x2, y2), 2·t thick, with friction f.
physics::Entity* CreateWall(physics::World& world, double x1, double y1, double x2, double y2, double t,
                            float f);

/// A frictionless "icewall" along (x1, y1)-(x2, y2), 20 thick.
physics::Entity* CreateIcewall(physics::World& world, double x1, double y1, double x2, double y2);

/// A movable, braced "strap" along (x1, y1)-(x2, y2), 2·t thick, with friction f.
physics::Entity* CreateStrap(physics::World& world, double x1, double y1, double x2, double y2, double t,
                             float f);

/// A "warning" triangle around (x, y).
physics::Entity* CreateWarning(physics::World& world, double x, double y);

/// A "latern": a 24 x 50 quad hanging from a world-owned hook particle, carrying a blue light.
physics::Entity* CreateLatern(physics::World& world, Objects& objects, double x, double y);

/// A braced box of size w x h centred on (cx, cy), corners rounded to integers, typed with the image name.
physics::Entity* CreateCustom(physics::World& world, core::Random& random, double cx, double cy, double w,
                              double h, std::string_view name);

/// A world-owned brace of stiffness 1 between two existing particles; nullptr when refused.
physics::Constraint* CreateBind(physics::World& world, physics::Particle* pa, physics::Particle* pb);

} // namespace level
