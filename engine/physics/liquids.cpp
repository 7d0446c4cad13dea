// Liquid boxes: adding and removing them, and the liquids frame (integrate, keep inside, repel).
//
// Sections: helpers - adding and removing boxes - integrate - keep inside - repel - the liquids frame.
// The pair walks live in liquid_pairs.cpp.
#include "engine/physics/liquids.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/numbers.h"
#include "engine/core/vec2.h"
#include "engine/physics/liquid_pairs.h"
#include "engine/physics/step_scratch.h"
#include "engine/physics/workers.h"

namespace physics {

using core::f32;
using core::roundToInt;

namespace {

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The used box slots, never past the table's end.
int32_t usedBoxes(const World& world) {
    return std::clamp(world.liquidBoxCount, 0, maxLiquidBoxes);
}

} // namespace

// ---- Adding and removing boxes ---------------------------------------------------------------------

LiquidBox* addLiquidBox(World& world, core::Random& random, Entity* parent, int radius,
                        const std::string& type, int n) {
    if (!parent) return nullptr;
    const int32_t slot = usedBoxes(world) + 1;
    if (slot > maxLiquidBoxes) return nullptr;
    LiquidBox& box = world.liquidBoxes[slot];
    box.count = 0;
    box.radius = radius;
    box.parent = parent;
    world.liquidBoxCount = slot;
    for (int i = 0; i < n; ++i) {
        if (!addLiquidParticle(world, random, box, type)) break;
    }
    return &box;
}

LiquidParticle* addLiquidParticle(World& world, core::Random& random, LiquidBox& box,
                                  const std::string& type) {
    if (box.count < 0 || box.count >= maxLiquidParticles || !box.parent) return nullptr;
    // A container whose centre is not a finite point has no place to pour into.
    const Vec2 centre = box.parent->centre;
    if (!finite(centre)) return nullptr;
    // Four draws in this order: position x, y, then previous position x, y.
    const int r1 = random.next(100);
    const int r2 = random.next(100);
    const int r3 = random.next(100);
    const int r4 = random.next(100);
    LiquidParticle& q = box.particles[++box.count];
    q.p = centre + Vec2{r1 / 100.0, r2 / 100.0};
    q.oldp = centre + Vec2{r3 / 100.0, r4 / 100.0};
    q.a = world.gravity;
    q.type = type;
    return &q;
}

void removeLiquidBox(World& world, int k) {
    const int32_t count = usedBoxes(world);
    if (k < 1 || k > count) return;
    for (int32_t i = k; i < count; ++i) world.liquidBoxes[i] = std::move(world.liquidBoxes[i + 1]);
    // The vacated slot is left empty, as clearWorld leaves every slot it empties.
    LiquidBox& vacated = world.liquidBoxes[count];
    vacated.count = 0;
    vacated.radius = 0.0;
    vacated.parent = nullptr;
    world.liquidBoxCount = count - 1;
}

// ---- Integrate ---------------------------------------------------------------------------------------

void integrate(const World& world, LiquidBox& box) {
    const float dt2 =
        f32(world.timeStep * world.timeStep); // timeStep² in single precision, as the step has it
    const int32_t n = usedParticles(box);
    for (int32_t i = 1; i <= n; ++i) {
        LiquidParticle& q = box.particles[i];
        const Vec2 t = q.p;
        Vec2 p = q.p * 2.0 - q.oldp + q.a * static_cast<double>(dt2);
        const Vec2 v = p - t;
        p = p - v * liquidDamping;
        if (finite(p)) {
            q.p = p;
            q.oldp = t;
        } else {
            // A step out of the finite numbers (a runaway acceleration): the particle stops where it is.
            q.oldp = q.p;
        }
    }
}

// ---- Keep inside ---------------------------------------------------------------------------------------

void keepInside(LiquidBox& box) {
    const Entity* parent = box.parent;
    if (!parent) return;
    std::size_t corners = parent->particles.size();
    // A body without a type is a circle, whose last particle is its centre rather than a rim point.
    if (parent->type.empty() && corners > 0) --corners;
    // Fewer than two points enclose nothing: the liquid is left alone.
    if (corners < 2) return;

    // The outline: the rim points sorted by bearing around the centre (clockwise on screen), by adjacent
    // swaps until none is out of order. The bearing of a point on the centre is 0, never NaN.
    std::vector<std::pair<double, Vec2>> outline;
    outline.reserve(corners);
    for (std::size_t i = 0; i < corners; ++i) {
        const Vec2 q = parent->particles[i]->p;
        outline.emplace_back(core::bearing(parent->centre, q), q);
    }
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (std::size_t i = 0; i + 1 < corners; ++i) {
            if (outline[i].first > outline[i + 1].first) {
                std::swap(outline[i], outline[i + 1]);
                swapped = true;
            }
        }
    }

    // Each edge a->b; the last edge closes the outline. n is the normal of the signed distance from the
    // line a->b, computed once per edge exactly as core::signedDistance computes it for every point, and
    // u the unit vector a particle is pushed along.
    struct Edge {
        Vec2 a, n, u;
    };
    std::vector<Edge> edges;
    edges.reserve(corners);
    for (std::size_t i = 0; i < corners; ++i) {
        const Vec2 a = outline[i].second;
        const Vec2 b = outline[(i + 1) % corners].second;
        edges.push_back(
            {a, core::normalize({-(b.y - a.y), b.x - a.x}), core::normalize({a.y - b.y, b.x - a.x})});
    }

    const double w = liquidWallRadii * box.radius;
    const int32_t wall = roundToInt(w);
    const int32_t n = usedParticles(box);
    for (int32_t i = 1; i <= n; ++i) {
        LiquidParticle& q = box.particles[i];
        for (const Edge& e : edges) {
            const int32_t c = roundToInt(f32(core::dot(q.p - e.a, e.n))); // the signed distance, rounded
            if (c >= wall) continue;
            // Inwards until w from the edge; oldp stays, so the push also becomes velocity.
            const int32_t s = roundToInt(c - w);
            const Vec2 p = q.p - e.u * static_cast<double>(s);
            if (finite(p)) q.p = p;
        }
    }
}

// ---- Repel ---------------------------------------------------------------------------------------------

void repel(LiquidBox& box, int l, int m) {
    const int32_t n = usedParticles(box);
    if (l < 1 || l > n || m < 1 || m > n) return;
    Vec2 lp = box.particles[l].p;
    Vec2 mp = box.particles[m].p;
    if (!repelPositions(lp, mp, box.radius)) return;
    box.particles[l].p = lp;
    box.particles[m].p = mp;
}

void repelPairs(LiquidBox& box, PairWalk walk) {
    PairGrid grid;
    repelPairsWith(box, walk, grid);
}

// ---- The liquids frame ---------------------------------------------------------------------------------

void liquidsFrame(World& world, PairWalk walk) {
    const int32_t boxes = usedBoxes(world);
    // Boxes touch nothing of each other's (their containers are only read), so each is taken through the
    // whole frame on its own, and their pair walks go up to boxesTogether at a time (see repelPairsTogether).
    // Boxes first..last - 1, with the given grids:
    auto frameOf = [&world, walk](int32_t first, int32_t last, PairGrid* grids) {
        for (int32_t k = first; k < last; k += boxesTogether) {
            LiquidBox* together[boxesTogether];
            const int32_t count = std::min(boxesTogether, last - k);
            for (int32_t j = 0; j < count; ++j) {
                together[j] = &world.liquidBoxes[k + j];
                integrate(world, *together[j]);
                keepInside(*together[j]);
            }
            repelPairsTogether(together, count, walk, grids);
        }
    };
    std::vector<PairGrid>& grids = worldStepScratch(world).liquidGrids;
    if (world.threads > 1 && boxes > 1) {
        // Each lane takes an equal share of the boxes. Sharing them out as lanes come free would give one
        // lane a group of boxes more where their number is not a multiple of the groups, and a walk of
        // fewer boxes together costs nearly as much as one of boxesTogether.
        Workers& workers = worldWorkers(world);
        const int32_t lanes = workers.lanes();
        grids.resize(boxesTogether * static_cast<std::size_t>(lanes));
        workers.run([&](int32_t lane) {
            frameOf(1 + lane * boxes / lanes, 1 + (lane + 1) * boxes / lanes,
                    &grids[boxesTogether * static_cast<std::size_t>(lane)]);
        });
        return;
    }
    grids.resize(boxesTogether);
    frameOf(1, boxes + 1, grids.data());
}

} // namespace physics
