// The broad phase: which pairs of bodies the narrow phase tests this frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/collision.h"
#include "engine/physics/world.h"

namespace physics {

/// An entity without particles has no box and no shape: it takes no part in collision.
inline bool hasShape(const Entity& e) {
    return e.particleCount > 0 && !e.particles.empty();
}

/// Clears every touch marker and rebuilds the body-pair list with the chosen method (Fast: broadPhaseKept).
void broadPhase(World& world, Method method = Method::Fast);

/// The broad phase as a walk over every pair of entities i < j.
void broadPhaseReference(World& world);

/// The broad phase as a sweep along x, its pairs sorted back into (i, j) order: the same list, faster.
void broadPhaseSweep(World& world);

/// The sweep's pairs taken from a list of near pairs kept from frame to frame: the pairs of boxes widened
/// by keptSlack more, as the bodies were when the list was made. While no body's box has moved as far as
/// the slack at either end since then (and the bodies, their shapes and the margin are the same),
/// every pair the sweep would find is on that list, and testing its pairs gives the same list in the same
/// order. A few bodies that moved further are placed again, each against every body; more make a new
/// list. In a world where that keeps happening, lists are made less and less often and the sweep serves in
/// between.
void broadPhaseKept(World& world);

/// How much wider than the pair margin the kept list's boxes are, in pixels.
inline constexpr double keptSlack = 8.0;

/// The sweep's storage, and the kept list, held by the world between frames.
struct SweepBuffers {
    /// A body's widened box, its slot, and whether it is immovable (mass 0).
    struct Extent {
        double minx, maxx, miny, maxy;
        int32_t slot;
        bool immovable;
    };
    std::vector<Extent> extents;
    std::vector<int32_t> lastOrder;   // the slots of the last sweep's extents, in their sorted order
    std::vector<int32_t> placeOfSlot; // per slot: where its extent is in extents, -1 for none
    std::vector<Extent> reordered;
    std::vector<int32_t> unsorted;
    std::vector<uint64_t> found;
    std::vector<int32_t> starts;
    std::vector<uint64_t> ordered; // the sweep's pairs (i, j) as i << 32 | j, in (i, j) order

    /// A body's box as the kept list was made.
    struct Box {
        Vec2 min, max;
    };
    bool kept = false;               // whether keptPairs is a list that was made (it may no longer hold)
    std::vector<uint64_t> keptPairs; // as ordered
    std::vector<Box> keptBoxes;      // per slot 0..keptEntities
    std::vector<uint8_t> keptShaped; // per slot: whether the body had a shape
    std::vector<int32_t> moved;      // the bodies placed again in this frame
    std::vector<uint8_t> keptMoved;  // per slot: whether it is one of them
    int32_t keptEntities = 0;
    int16_t keptMargin = 0;
    int32_t keptFrames = 0; // frames the kept list has served
    int32_t keptWait = 0;   // frames of sweeping after the last list served one frame only
    int32_t sweepsLeft = 0; // of that wait
};

} // namespace physics
