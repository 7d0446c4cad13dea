// The broad phase: the plain walk over every pair, the sweep along x, and the sweep's list kept from
// frame to frame.
#include "engine/physics/broad_phase.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/step_scratch.h"

namespace physics {

namespace {

void clearTouchMarkers(World& world) {
    for (int32_t i = 1; i <= world.particleCount; ++i) world.particles[i].touch = 0;
}

// Whether entities i < j become a body pair: not both immovable, and widened boxes that overlap.
bool pairs(const Entity& a, const Entity& b, double margin) {
    if (a.m == 0.0f && b.m == 0.0f) return false;
    if (!hasShape(a) || !hasShape(b)) return false;
    return widenedBoxesOverlap(a, b, margin);
}

} // namespace

void broadPhase(World& world, Method method) {
    if (method == Method::Reference) {
        broadPhaseReference(world);
    } else {
        broadPhaseKept(world);
    }
}

void broadPhaseReference(World& world) {
    clearTouchMarkers(world);
    world.bodyPairs.clear();
    const double margin = world.pairMargin;
    for (int32_t i = 1; i <= world.entityCount; ++i) {
        for (int32_t j = i + 1; j <= world.entityCount; ++j) {
            if (pairs(world.entities[i], world.entities[j], margin))
                world.bodyPairs.push_back({&world.entities[i], &world.entities[j]});
        }
    }
}

namespace {

// Sorts the sweep's extents by their left end, then by slot: the order std::sort gives, which is total
// since slots differ. Bodies move little from one frame to the next, so the extents, when they are the
// same bodies as in the last frame, are first put in its order and then sorted by insertion, which gives
// the work to std::sort after a few moves per extent.
void sortExtents(SweepBuffers& buffers, int32_t entityCount) {
    using Extent = SweepBuffers::Extent;
    const auto before = [](const Extent& a, const Extent& b) {
        return a.minx < b.minx || (a.minx == b.minx && a.slot < b.slot);
    };
    std::vector<Extent>& extents = buffers.extents;
    std::vector<int32_t>& last = buffers.lastOrder;
    bool inLastOrder = last.size() == extents.size();
    if (inLastOrder) {
        std::vector<int32_t>& place = buffers.placeOfSlot;
        place.assign(static_cast<std::size_t>(entityCount) + 1, -1);
        for (std::size_t k = 0; k < extents.size(); ++k)
            place[static_cast<std::size_t>(extents[k].slot)] = static_cast<int32_t>(k);
        std::vector<Extent>& reordered = buffers.reordered;
        reordered.clear();
        for (const int32_t slot : last) {
            const int32_t k = slot <= entityCount ? place[static_cast<std::size_t>(slot)] : -1;
            if (k < 0) {
                inLastOrder = false;
                break;
            }
            reordered.push_back(extents[static_cast<std::size_t>(k)]);
        }
        if (inLastOrder) extents.swap(reordered);
    }
    bool sorted = false;
    if (inLastOrder) {
        const std::size_t budget = 8 * extents.size();
        std::size_t moves = 0;
        for (std::size_t i = 1; i < extents.size() && moves <= budget; ++i) {
            const Extent x = extents[i];
            std::size_t j = i;
            for (; j > 0 && before(x, extents[j - 1]); --j) extents[j] = extents[j - 1];
            moves += i - j;
            extents[j] = x;
        }
        sorted = moves <= budget;
    }
    if (!sorted) std::sort(extents.begin(), extents.end(), before);
    last.clear();
    for (const Extent& x : extents) last.push_back(x.slot);
}

// The pairs of bodies with a shape whose boxes, widened by margin, overlap, into buffers.ordered; not those
// of two immovable bodies unless bothImmovable.
void sweepPairs(const World& world, SweepBuffers& buffers, double margin, bool bothImmovable) {
    // Widened extents of every body with a finite box, sorted by their left end (then by slot).
    std::vector<SweepBuffers::Extent>& extents = buffers.extents;
    std::vector<int32_t>& unsorted = buffers.unsorted; // bodies whose box is not finite: tested against all
    extents.clear();
    unsorted.clear();
    for (int32_t i = 1; i <= world.entityCount; ++i) {
        const Entity& e = world.entities[i];
        if (!hasShape(e)) continue;
        const SweepBuffers::Extent x{
            e.min.x - margin, e.max.x + margin, e.min.y - margin, e.max.y + margin, i, e.m == 0.0f};
        if (std::isfinite(x.minx) && std::isfinite(x.maxx) && std::isfinite(x.miny) &&
            std::isfinite(x.maxy)) {
            extents.push_back(x);
        } else {
            unsorted.push_back(i);
        }
    }
    sortExtents(buffers, world.entityCount);

    // Found pairs (i, j), i < j, as i << 32 | j.
    std::vector<uint64_t>& found = buffers.found;
    found.clear();
    const auto keep = [&found](int32_t i, int32_t j) {
        found.push_back(static_cast<uint64_t>(i) << 32 | static_cast<uint32_t>(j));
    };
    const auto consider = [&](int32_t i, int32_t j) {
        if (i > j) std::swap(i, j);
        const Entity& a = world.entities[i];
        const Entity& b = world.entities[j];
        if (bothImmovable ? hasShape(a) && hasShape(b) && widenedBoxesOverlap(a, b, margin)
                          : pairs(a, b, margin))
            keep(i, j);
    };
    // Two boxes overlap on x only if the one further right starts before the other ends, or both start
    // at the same x; every such later extent is visited, and the exact test decides. It is made on the
    // extents themselves, which hold the numbers pairs() computes from the bodies, in the same order
    // (lower slot first): both bodies have a shape, so the test is pairs()'s without reading them.
    for (std::size_t k = 0; k < extents.size(); ++k) {
        const SweepBuffers::Extent& a = extents[k];
        for (std::size_t l = k + 1;
             l < extents.size() && (extents[l].minx < a.maxx || extents[l].minx == a.minx); ++l) {
            const SweepBuffers::Extent& b = extents[l];
            const SweepBuffers::Extent& first = a.slot < b.slot ? a : b;
            const SweepBuffers::Extent& second = a.slot < b.slot ? b : a;
            if (core::intervalDistance(first.miny, first.maxy, second.miny, second.maxy) < 0 &&
                core::intervalDistance(first.minx, first.maxx, second.minx, second.maxx) < 0 &&
                (bothImmovable || !(first.immovable && second.immovable)))
                keep(first.slot, second.slot);
        }
    }
    for (std::size_t k = 0; k < unsorted.size(); ++k) {
        for (const SweepBuffers::Extent& other : extents) consider(unsorted[k], other.slot);
        for (std::size_t l = k + 1; l < unsorted.size(); ++l) consider(unsorted[k], unsorted[l]);
    }

    // Back into the walk's (i, j) order: counted out by i, then each i's few pairs sorted by j.
    std::vector<int32_t>& starts = buffers.starts;
    starts.assign(static_cast<std::size_t>(world.entityCount) + 2, 0);
    for (const uint64_t key : found) ++starts[(key >> 32) + 1];
    for (std::size_t i = 1; i < starts.size(); ++i) starts[i] += starts[i - 1];
    std::vector<uint64_t>& ordered = buffers.ordered;
    ordered.resize(found.size());
    for (const uint64_t key : found) ordered[static_cast<std::size_t>(starts[key >> 32]++)] = key;
    // starts[i] is now where i's pairs end; they begin where i - 1's end.
    for (std::size_t i = 1; i + 1 < starts.size(); ++i)
        std::sort(ordered.begin() + starts[i - 1], ordered.begin() + starts[i]);
}

// Appends the pairs (i, j), given as i << 32 | j, to the world's list.
void listPairs(World& world, const std::vector<uint64_t>& keys) {
    world.bodyPairs.reserve(keys.size());
    for (const uint64_t key : keys) {
        world.bodyPairs.push_back({&world.entities[static_cast<int32_t>(key >> 32)],
                                   &world.entities[static_cast<int32_t>(key & 0xffffffffu)]});
    }
}

} // namespace

void broadPhaseSweep(World& world) {
    clearTouchMarkers(world);
    world.bodyPairs.clear();
    SweepBuffers& buffers = worldStepScratch(world).sweep;
    sweepPairs(world, buffers, world.pairMargin, false);
    listPairs(world, buffers.ordered);
}

namespace {

// A kept list is made only where its test is sure to hold: a margin of at least 1, so that no widened box
// is a point, and boxes that are finite, not inverted, and near enough to 0 that the slack is far above
// the rounding of their coordinates.
constexpr double keptReach = 1e9;
// How far a box's end may move from where it was when the list was made: the slack, less a pixel for the
// rounding of the comparisons.
constexpr double keptDrift = keptSlack - 1.0;
// At most this many bodies are placed again in one frame; more make a new list.
constexpr std::size_t mostMoved = 32;

bool keptBoxFits(const Entity& e) {
    const auto near = [](double v) { return std::fabs(v) <= keptReach; }; // false for NaN
    return near(e.min.x) && near(e.min.y) && near(e.max.x) && near(e.max.y) && e.min.x <= e.max.x &&
           e.min.y <= e.max.y;
}

// Whether two boxes of the kept list, both widened by the margin and the slack, overlap.
bool keptBoxesOverlap(const SweepBuffers::Box& a, const SweepBuffers::Box& b, double widening) {
    const Vec2 w{widening, widening};
    return core::boxesOverlap(a.min - w, a.max + w, b.min - w, b.max + w);
}

// Brings the kept list up to date with the bodies, so that it holds every pair the sweep would find: false
// when a new list must be made. A body's box that moved less than the slack at each end lies, widened by
// the margin, inside its box of then widened by the margin and the slack; of two boxes that are not points,
// those that overlap have larger boxes that overlap too. A body that moved further is placed again: its box
// of now replaces its box of then, and its pairs are those whose boxes of then (of now, for the bodies
// placed again) overlap, widened by the margin and the slack.
bool keptListServes(const World& world, SweepBuffers& buffers) {
    if (!buffers.kept || world.entityCount != buffers.keptEntities || world.pairMargin != buffers.keptMargin)
        return false;
    std::vector<int32_t>& moved = buffers.moved;
    moved.clear();
    for (int32_t i = 1; i <= world.entityCount; ++i) {
        const Entity& e = world.entities[i];
        const bool shaped = hasShape(e);
        if (shaped != (buffers.keptShaped[static_cast<std::size_t>(i)] != 0)) return false;
        if (!shaped) continue;
        const SweepBuffers::Box& then = buffers.keptBoxes[static_cast<std::size_t>(i)];
        // Written so that NaN fails it.
        if (std::fabs(e.min.x - then.min.x) <= keptDrift && std::fabs(e.min.y - then.min.y) <= keptDrift &&
            std::fabs(e.max.x - then.max.x) <= keptDrift && std::fabs(e.max.y - then.max.y) <= keptDrift &&
            e.min.x <= e.max.x && e.min.y <= e.max.y)
            continue;
        if (!keptBoxFits(e) || moved.size() == mostMoved) return false;
        moved.push_back(i);
    }
    if (moved.empty()) return true;

    std::vector<uint8_t>& isMoved = buffers.keptMoved;
    isMoved.assign(static_cast<std::size_t>(world.entityCount) + 1, 0);
    for (const int32_t i : moved) {
        const Entity& e = world.entities[i];
        buffers.keptBoxes[static_cast<std::size_t>(i)] = {e.min, e.max};
        isMoved[static_cast<std::size_t>(i)] = 1;
    }
    // The moved bodies' pairs, found again against every body (a pair of two moved bodies once).
    std::vector<uint64_t>& fresh = buffers.found;
    fresh.clear();
    const double widening = world.pairMargin + keptSlack;
    for (const int32_t i : moved) {
        const SweepBuffers::Box& box = buffers.keptBoxes[static_cast<std::size_t>(i)];
        for (int32_t j = 1; j <= world.entityCount; ++j) {
            const auto other = static_cast<std::size_t>(j);
            if (j == i || buffers.keptShaped[other] == 0 || (isMoved[other] != 0 && j < i)) continue;
            if (!keptBoxesOverlap(box, buffers.keptBoxes[other], widening)) continue;
            const int32_t low = std::min(i, j);
            const int32_t high = std::max(i, j);
            fresh.push_back(static_cast<uint64_t>(low) << 32 | static_cast<uint32_t>(high));
        }
    }
    std::sort(fresh.begin(), fresh.end());
    // The pairs of bodies that stayed, merged with the fresh ones into (i, j) order.
    std::vector<uint64_t>& merged = buffers.ordered;
    merged.clear();
    auto next = fresh.begin();
    for (const uint64_t key : buffers.keptPairs) {
        if (isMoved[key >> 32] != 0 || isMoved[key & 0xffffffffu] != 0) continue;
        for (; next != fresh.end() && *next < key; ++next) merged.push_back(*next);
        merged.push_back(key);
    }
    merged.insert(merged.end(), next, fresh.end());
    buffers.keptPairs.swap(merged);
    return true;
}

// Makes a new kept list from the bodies as they are; false when they do not allow one.
bool makeKeptList(const World& world, SweepBuffers& buffers) {
    buffers.kept = false;
    if (world.pairMargin < 1) return false;
    for (int32_t i = 1; i <= world.entityCount; ++i) {
        const Entity& e = world.entities[i];
        if (hasShape(e) && !keptBoxFits(e)) return false;
    }
    // Pairs of two immovable bodies are kept too: a body's mass may change while the list serves.
    sweepPairs(world, buffers, world.pairMargin + keptSlack, true);
    buffers.keptPairs.assign(buffers.ordered.begin(), buffers.ordered.end());
    const auto slots = static_cast<std::size_t>(world.entityCount) + 1;
    buffers.keptBoxes.resize(slots);
    buffers.keptShaped.assign(slots, 0);
    for (int32_t i = 1; i <= world.entityCount; ++i) {
        const Entity& e = world.entities[i];
        buffers.keptShaped[static_cast<std::size_t>(i)] = hasShape(e) ? 1 : 0;
        buffers.keptBoxes[static_cast<std::size_t>(i)] = {e.min, e.max};
    }
    buffers.keptEntities = world.entityCount;
    buffers.keptMargin = world.pairMargin;
    buffers.keptFrames = 0;
    buffers.kept = true;
    return true;
}

} // namespace

void broadPhaseKept(World& world) {
    SweepBuffers& buffers = worldStepScratch(world).sweep;
    if (!keptListServes(world, buffers)) {
        // A list that served a single frame was not worth making: the next ones wait, longer each time.
        if (buffers.kept) {
            buffers.keptWait = buffers.keptFrames <= 1 ? std::clamp(2 * buffers.keptWait, 1, 64) : 0;
            buffers.sweepsLeft = buffers.keptWait;
            buffers.kept = false;
        }
        if (buffers.sweepsLeft > 0 || !makeKeptList(world, buffers)) {
            buffers.sweepsLeft = std::max(buffers.sweepsLeft - 1, 0);
            broadPhaseSweep(world);
            return;
        }
    }
    ++buffers.keptFrames;
    clearTouchMarkers(world);
    world.bodyPairs.clear();
    const double margin = world.pairMargin;
    for (const uint64_t key : buffers.keptPairs) {
        Entity& a = world.entities[static_cast<int32_t>(key >> 32)];
        Entity& b = world.entities[static_cast<int32_t>(key & 0xffffffffu)];
        if (pairs(a, b, margin)) world.bodyPairs.push_back({&a, &b});
    }
}

} // namespace physics
