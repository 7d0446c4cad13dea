// Liquid boxes: particle fluids that fall, repel each other and stay inside their container's outline.
#pragma once

#include <string>

#include "engine/core/random.h"
#include "engine/physics/world.h"

namespace physics {

/// Fraction of a liquid particle's velocity removed at every integration.
inline constexpr double liquidDamping = 0.05;
/// Fraction of the overlap of two liquid particles corrected per visit of the pair.
inline constexpr double liquidStiffness = 0.2;
/// Distance from the container's outline, in radii, that liquid particles are kept at.
inline constexpr double liquidWallRadii = 3.0;

/// How the liquids frame visits the particle pairs of a box; both give bit-identical results.
enum class PairWalk {
    Grid,     // only pairs whose squares can overlap, found through a grid, in all-pairs order
    AllPairs, // every ordered pair (l, m), the plain reference walk
};

/// Whether [aMin, aMax] and [bMin, bMax] overlap strictly: the world's interval distance is negative.
inline bool intervalsOverlap(double aMin, double aMax, double bMin, double bMax) {
    // The interval distance is bMin - aMax when bMin > aMin, else aMin - bMax. A difference of two doubles
    // is negative exactly when the first is smaller (also for infinities; NaN is neither), so the test
    // needs no subtraction, and written with & and | it needs no branch: whether b starts right of a is
    // a coin toss for neighbouring particles, which a branch predictor cannot learn.
    const bool right = bMin > aMin;
    return ((int{right} & int{bMin < aMax}) | (int{!right} & int{aMin < bMax})) != 0;
}

/// Whether the squares of half-size r around a and b overlap strictly (the world's box test, inlined).
inline bool squaresOverlap(Vec2 a, Vec2 b, double r) {
    return (int{intervalsOverlap(a.x - r, a.x + r, b.x - r, b.x + r)} &
            int{intervalsOverlap(a.y - r, a.y + r, b.y - r, b.y + r)}) != 0;
}

/// Takes the next box slot and pours n particles into it (at most a box's capacity); nullptr when full.
// Also nullptr without a parent: the liquid would have no outline to stay in and no centre to start at.
LiquidBox* addLiquidBox(World& world, core::Random& random, Entity* parent, int radius,
                        const std::string& type, int n);

/// Adds one particle of the given liquid near the parent's centre; nullptr when the box is full.
// Also nullptr when the parent's centre is not a finite point; a refusal draws no random numbers.
LiquidParticle* addLiquidParticle(World& world, core::Random& random, LiquidBox& box,
                                  const std::string& type);

/// Removes box k (1-based) by moving every later box down one slot; a k outside 1..count does nothing.
void removeLiquidBox(World& world, int k);

/// Advances every liquid box by one frame: integrate, keep inside, then repel overlapping pairs.
void liquidsFrame(World& world, PairWalk walk = PairWalk::Grid);

/// Moves every particle of the box one damped Verlet step under its acceleration.
void integrate(const World& world, LiquidBox& box);

/// Pushes every particle of the box inwards to three radii inside each edge of the parent's outline.
void keepInside(LiquidBox& box);

/// Pushes particles l and m (1-based) apart by a fifth of their overlap, half each.
void repel(LiquidBox& box, int l, int m);

/// Visits every ordered pair (l, m) of the box in order and repels those whose squares overlap.
void repelPairs(LiquidBox& box, PairWalk walk = PairWalk::Grid);

} // namespace physics
