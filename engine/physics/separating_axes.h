// The separating-axis test of two bodies: the plain loop over the edges, and the same test in packed lanes.
#pragma once

#include <cstdint>

#include "engine/physics/records.h"

namespace physics {

/// What the separating-axis test found: no overlap (edge nullptr), or the axis of least penetration.
struct AxisOfLeastPenetration {
    Vec2 n;                           // the unit axis
    float depth = 0.0f;               // the penetration along it
    const Constraint* edge = nullptr; // the edge whose perpendicular it is; nullptr for no overlap
    int32_t gapAxis = -1;             // no overlap: an axis with a gap (numbered A's edges, then B's)
};

/// The perpendiculars of A's edges, then B's, as separating axes: the first axis with a gap ends the test
/// (no overlap); otherwise the axis of least penetration, the first one on ties, is the answer.
AxisOfLeastPenetration leastPenetrationPlain(const Entity& A, const Entity& B);

/// Whether the axis numbered k (A's edges, then B's) shows a gap between A and B, computed as the test above
/// computes it: if so, the test's answer is "no overlap", whichever axis it stops at. False for a number
/// the bodies do not have.
bool gapOnAxis(const Entity& A, const Entity& B, int32_t k);

/// Which packed lanes the test uses: the widest this CPU has, or the two that every x86-64 has.
enum class PackedLanes : uint8_t { Widest, Two };

/// The same answer bit for bit: every axis of a pair computed in packed lanes (wider ones where the CPU has
/// them), then the early exit and the first-minimum rule replayed in order. Large bodies take the plain loop.
AxisOfLeastPenetration leastPenetrationPacked(const Entity& A, const Entity& B,
                                              PackedLanes lanes = PackedLanes::Widest);

} // namespace physics
