// Physics scenes shared by the tests and the benchmarks: braced boxes, walled pits, stacks, settled
// piles, a small scene with every kind of object, and random worlds.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/world.h"

namespace testing_support {

/// A movable body of one particle at rest at (x, y), with mass m and friction 0.5.
physics::Particle* makeLoneParticle(physics::World& world, double x, double y, float m = 1.0f);

/// A box with corners TL (x1, y1), TR, BR (x2, y2), BL: its four sides are its edges (BL-BR, BR-TR, TR-TL,
/// TL-BL, owned by the box) and its two diagonals TR-BL and BR-TL are braces owned by the world entity.
physics::Entity* makeBracedBox(physics::World& world, double x1, double y1, double x2, double y2, float m,
                               float f, float e);

/// The same box without the two diagonal braces: four particles and four edges only.
physics::Entity* makeUnbracedBox(physics::World& world, double x1, double y1, double x2, double y2, float m,
                                 float f, float e);

/// A floor at y = floorY with walls at x = left and x = right; the solid sides are below and outside.
void makeWalledPit(physics::World& world, int32_t left, int32_t right, int32_t floorY);

/// count braced boxes of size x size standing on each other, the lowest on y = floorY, centred on x.
std::vector<physics::Entity*> makeBoxStack(physics::World& world, int count, double size, double x,
                                           double floorY, float m, float f, float e);

/// Which braces the boxes of a pile carry: both diagonals, one (TR-BL, enough to keep a box square, and
/// five constraints a box so that 2 000 boxes fit the constraint table), or none.
enum class Bracing { Braced, OneDiagonal, SidesOnly };

/// A walled pit and the boxes built into it.
struct BoxPit {
    int32_t left = 0;
    int32_t right = 0;
    int32_t floorY = 0;
    std::vector<physics::Entity*> boxes;
};

/// count boxes of size x size (mass 1, friction 0.5, stiffness 1) in rows of `columns`, 1 apart, in a pit
/// just wide enough for them, then settleFrames steps so that they come to rest (0: left as a packed grid).
BoxPit makeSettledBoxes(physics::World& world, int count, double size, int columns, int settleFrames,
                        Bracing bracing = Bracing::Braced);

/// A small scene with a bit of everything: a floor, a wall, water with a current, a connected pair of
/// portals, a few boxes (one immovable, one spinning) and a box falling into the portal.
void makeMixedScene(physics::World& world);

/// A random world from a seed: a pit with a slanted wall, water, portals and a few dozen boxes of
/// random size, mass (some immovable), friction, stiffness and velocity, some of them overlapping.
void makeRandomScene(physics::World& world, uint64_t seed);

} // namespace testing_support
