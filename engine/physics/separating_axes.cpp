// The separating-axis test: the plain loop, and the packed one that computes every axis of a pair at once.
//
// The packed test does the same double operations as the plain one, lane by lane: packed add, multiply and
// divide round exactly as the scalar ones, the comparisons that keep the lowest and highest projection are
// the plain loop's own (NaN included), and the build keeps -ffp-contract=off, so no multiply and add fuse.
// Only the order changes: all gaps are computed first, then the plain loop's decisions are replayed in
// order on them. The code is compiled twice, for every x86-64 (two lanes per instruction) and, behind a
// CPU check at run time, for AVX2 (four).
#include "engine/physics/separating_axes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/numbers.h"
#include "engine/core/vec2.h"
#include "engine/physics/packed_lanes.h"

namespace physics {

using core::f32;

namespace {

// The lowest and highest projection of the body's particles on the axis, in single precision.
struct Projection {
    float lowest = 0.0f;
    float highest = 0.0f;
};

Projection project(Vec2 axis, const Entity& entity) {
    double lowest = core::dot(axis, entity.particles.front()->p);
    double highest = lowest;
    for (const Particle* q : entity.particles) {
        const double v = core::dot(axis, q->p);
        if (v < lowest) lowest = v;
        if (v > highest) highest = v;
    }
    return {f32(lowest), f32(highest)};
}

Vec2 unit(Vec2 v) {
    const double l = std::sqrt(v.x * v.x + v.y * v.y);
    if (l == 0.0) return v;
    return {v.x / l, v.y / l};
}

// ---- Packed lanes ------------------------------------------------------------------------------------

using namespace packed;

// Bodies up to this many particles and edges take the packed test; their corners and axes fit on the stack.
constexpr std::size_t packedLimit = 16;
constexpr std::size_t axisSlots = 2 * packedLimit + width; // both bodies' axes and a padded last group

struct Corners {
    double x[packedLimit];
    double y[packedLimit];
    std::size_t count;
};

// Both bodies' edges, A's then B's, read where the bodies list them; past the last, the last again (to fill
// the last group of axes).
struct Axes {
    const Constraint* const* first; // A's
    std::size_t firstCount;
    const Constraint* const* second; // B's
    std::size_t count;               // A's and B's

    const Constraint* edge(std::size_t k) const {
        if (k >= count) k = count - 1;
        return k < firstCount ? first[k] : second[k - firstCount];
    }
};

// Corners is the body's corner count when the caller knows it (the loop is then laid out in full), else 0.
template <std::size_t Corners_>
[[gnu::always_inline]] inline void projectLanes(Lanes ax, Lanes ay, const Corners& c, Lanes& lowest,
                                                Lanes& highest) {
    // Both ends start at the first particle. The plain loop visits it again, which changes neither end
    // (its value is neither below nor above itself, NaN included), so here the visits start at the second.
    lowest = ax * c.x[0] + ay * c.y[0];
    highest = lowest;
    const std::size_t count = Corners_ != 0 ? Corners_ : c.count;
    for (std::size_t i = 1; i < count; ++i) {
        const Lanes v = ax * c.x[i] + ay * c.y[i];
        lowest = v < lowest ? v : lowest;
        highest = v > highest ? v : highest;
    }
}

// Size is the body's particle count when the caller knows it (the loops are then laid out in full), else 0;
// the same for its edges below.
template <std::size_t Size> [[gnu::always_inline]] inline void gatherCorners(const Entity& e, Corners& c) {
    c.count = Size != 0 ? Size : e.particles.size();
    for (std::size_t i = 0; i < c.count; ++i) {
        c.x[i] = e.particles[i]->p.x;
        c.y[i] = e.particles[i]->p.y;
    }
}

// The perpendiculars (p1.y - p2.y, p2.x - p1.x) of a group of edges, built in registers: written to memory
// one by one and read back as a group, they would wait for every write to land.
[[gnu::always_inline]] inline void perpendiculars(const Constraint* const* e, Lanes& x, Lanes& y) {
    static_assert(width == 4);
    x = Lanes{e[0]->p1->p.y - e[0]->p2->p.y, e[1]->p1->p.y - e[1]->p2->p.y, e[2]->p1->p.y - e[2]->p2->p.y,
              e[3]->p1->p.y - e[3]->p2->p.y};
    y = Lanes{e[0]->p2->p.x - e[0]->p1->p.x, e[1]->p2->p.x - e[1]->p1->p.x, e[2]->p2->p.x - e[2]->p1->p.x,
              e[3]->p2->p.x - e[3]->p1->p.x};
}

// The gaps of every axis, group by group, and the plain loop's decisions on them. The last group is padded
// with copies of the last axis, whose gaps equal that axis's own, so a whole group can be tested at once.
template <std::size_t CornersA, std::size_t CornersB>
[[gnu::always_inline]] inline AxisOfLeastPenetration
testAxes(const Corners& a, const Corners& b, const Axes& axes, const double* nx, const double* ny) {
    const std::size_t count = axes.count;
    // Per lane, the least key (see below) of the axes it has seen.
    using Keys = long long __attribute__((vector_size(8 * width)));
    using Bits = int __attribute__((vector_size(4 * width)));
    Keys least = Keys{} + std::numeric_limits<long long>::max();
    static_assert(width == 4);
    const Keys lane = {0, 1, 2, 3};
    float first = 0.0f; // the first axis's gap
    for (std::size_t k = 0; k < count; k += width) {
        const Lanes ax = load(nx + k);
        const Lanes ay = load(ny + k);
        Lanes loA, hiA, loB, hiB;
        projectLanes<CornersA>(ax, ay, a, loA, hiA);
        projectLanes<CornersB>(ax, ay, b, loB, hiB);
        loA = __builtin_convertvector(toFloat(loA), Lanes);
        hiA = __builtin_convertvector(toFloat(hiA), Lanes);
        loB = __builtin_convertvector(toFloat(loB), Lanes);
        hiB = __builtin_convertvector(toFloat(hiB), Lanes);
        const FloatLanes g = toFloat(loB > loA ? loB - hiA : loA - hiB);
        // Any gap above 0 ends the test (a gap of exactly 0 still counts as touching). The plain loop
        // stops at the first such axis, and its answer is "apart" whichever one that is.
        const FloatLanes zero = FloatLanes{} + 0.0f;
        const auto apart = g > zero;
        bool any = false;
        for (int j = 0; j < width; ++j) any |= apart[j] != 0;
        if (any) {
            // The first axis with a gap; the padded lanes come after the axis they repeat.
            AxisOfLeastPenetration found;
            for (int j = width; j-- > 0;)
                if (apart[j] != 0) found.gapAxis = static_cast<int32_t>(k) + j;
            return found;
        }
        if (k == 0) first = g[0];
        // The key of an axis: the bits of |gap| above its number. The bits of floats that are not negative
        // are in the order of their values, with every NaN above infinity, so the least key is the least
        // |gap| that is not NaN, the first one on ties. The padded lanes repeat the last axis with higher
        // numbers and never come first.
        Bits bits;
        __builtin_memcpy(&bits, &g, sizeof bits);
        bits &= 0x7fffffff;
        const Keys keys = (__builtin_convertvector(bits, Keys) << 32) | (lane + static_cast<long long>(k));
        least = keys < least ? keys : least;
    }
    // No axis separates: the least |gap|, the first one on ties, as the plain loop's strict comparison
    // keeps it; a NaN |gap| never replaces the best, but stays the best when it comes first.
    long long key = least[0];
    for (int j = 1; j < width; ++j) key = least[j] < key ? least[j] : key;
    const auto bitsOfLeast = static_cast<uint32_t>(key >> 32);
    float leastGap;
    __builtin_memcpy(&leastGap, &bitsOfLeast, sizeof leastGap);
    const bool firstIsNaN = std::isnan(first);
    const std::size_t best = firstIsNaN ? 0 : static_cast<std::size_t>(key & 0xffffffff);
    const float depth = firstIsNaN ? std::fabs(first) : leastGap;
    AxisOfLeastPenetration found;
    found.depth = depth;
    found.n = {nx[best], ny[best]};
    found.edge = axes.edge(best);
    return found;
}

// The packed test of two bodies within the size limit: first every axis normalized (the groups do not
// depend on each other, so their square roots and divisions overlap), then the gaps group by group, so
// that a gap ends the test before the next group's projections are computed. Box is 4 when both bodies
// have four corners and four edges, the common pair, whose loops are then laid out in full; else 0.
template <typename Sqrt, std::size_t Box>
[[gnu::always_inline]] inline AxisOfLeastPenetration inLanes(const Entity& A, const Entity& B) {
    Corners a;
    Corners b;
    gatherCorners<Box>(A, a);
    gatherCorners<Box>(B, b);
    const Axes axes{A.constraints.data(), Box != 0 ? Box : A.constraints.size(), B.constraints.data(),
                    Box != 0 ? 2 * Box : A.constraints.size() + B.constraints.size()};
    const std::size_t count = axes.count;
    if (count == 0) return {};

    // The axis of an edge: its perpendicular, normalized.
    alignas(32) double nx[axisSlots];
    alignas(32) double ny[axisSlots];
    for (std::size_t k = 0; k < count; k += width) {
        Lanes x;
        Lanes y;
        if (Box != 0) {
            // Each body's four edges are one group.
            perpendiculars(k == 0 ? axes.first : axes.second, x, y);
        } else {
            const Constraint* group[width];
            for (std::size_t j = 0; j < width; ++j) group[j] = axes.edge(k + j);
            perpendiculars(group, x, y);
        }
        const Lanes l = Sqrt::of(x * x + y * y);
        const Lanes zero = Lanes{} + 0.0;
        const Lanes ax = l == zero ? x : x / l;
        const Lanes ay = l == zero ? y : y / l;
        __builtin_memcpy(nx + k, &ax, sizeof ax);
        __builtin_memcpy(ny + k, &ay, sizeof ay);
    }
    // Two four-cornered bodies get the projection loops laid out in full.
    if (a.count == 4 && b.count == 4) return testAxes<4, 4>(a, b, axes, nx, ny);
    return testAxes<0, 0>(a, b, axes, nx, ny);
}

bool isBox(const Entity& e) {
    return e.particles.size() == 4 && e.constraints.size() == 4;
}

template <typename Sqrt>
[[gnu::always_inline]] inline AxisOfLeastPenetration inLanes(const Entity& A, const Entity& B) {
    if (isBox(A) && isBox(B)) return inLanes<Sqrt, 4>(A, B);
    return inLanes<Sqrt, 0>(A, B);
}

AxisOfLeastPenetration inLanesPortable(const Entity& A, const Entity& B) {
    return inLanes<BaselineSqrt>(A, B);
}

#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target("avx2"), gnu::flatten]] AxisOfLeastPenetration inLanesAvx2(const Entity& A, const Entity& B) {
    return inLanes<Avx2Sqrt>(A, B);
}
#endif

using PackedFunction = AxisOfLeastPenetration (*)(const Entity&, const Entity&);

// The widest lanes this CPU has; the same results either way.
PackedFunction choosePacked() {
#if defined(__x86_64__) && defined(__GNUC__)
    if (hasAvx2()) return inLanesAvx2;
#endif
    return inLanesPortable;
}

// The gap between A and B along the perpendicular of an edge, normalized into axis.
float gapAlong(const Constraint* edge, const Entity& A, const Entity& B, Vec2& axis) {
    axis = unit({edge->p1->p.y - edge->p2->p.y, edge->p2->p.x - edge->p1->p.x});
    const Projection pa = project(axis, A);
    const Projection pb = project(axis, B);
    return f32(core::intervalDistance(pa.lowest, pa.highest, pb.lowest, pb.highest));
}

} // namespace

AxisOfLeastPenetration leastPenetrationPlain(const Entity& A, const Entity& B) {
    AxisOfLeastPenetration best;
    int32_t k = 0;
    for (const Entity* owner : {&A, &B}) {
        for (const Constraint* edge : owner->constraints) {
            Vec2 axis;
            const float gap = gapAlong(edge, A, B, axis);
            if (gap > 0.0f) { // a gap of exactly 0 still counts as touching
                AxisOfLeastPenetration apart;
                apart.gapAxis = k;
                return apart;
            }
            ++k;
            if (best.edge == nullptr || std::fabs(gap) < best.depth) {
                best.depth = std::fabs(gap);
                best.n = axis;
                best.edge = edge;
            }
        }
    }
    return best;
}

bool gapOnAxis(const Entity& A, const Entity& B, int32_t k) {
    if (A.particles.empty() || B.particles.empty() || k < 0) return false;
    const auto index = static_cast<std::size_t>(k);
    const std::size_t first = A.constraints.size();
    if (index >= first + B.constraints.size()) return false;
    Vec2 axis;
    return gapAlong(index < first ? A.constraints[index] : B.constraints[index - first], A, B, axis) > 0.0f;
}

AxisOfLeastPenetration leastPenetrationPacked(const Entity& A, const Entity& B, PackedLanes lanes) {
    if (A.particles.size() > packedLimit || B.particles.size() > packedLimit ||
        A.constraints.size() > packedLimit || B.constraints.size() > packedLimit)
        return leastPenetrationPlain(A, B);
    if (lanes == PackedLanes::Two) return inLanesPortable(A, B);
    // The CPU does not change while the program runs: asked once.
    static const PackedFunction packed = choosePacked();
    return packed(A, B);
}

} // namespace physics
