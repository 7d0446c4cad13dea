// The simulation step and its own stages: integration, bounds, constraint relaxation and spin.
#include "engine/physics/step.h"

#include <chrono>
#include <cmath>
#include <optional>

#include "engine/core/numbers.h"
#include "engine/physics/broad_phase.h"
#include "engine/physics/friction_terms.h"
#include "engine/physics/hot_math.h"
#include "engine/physics/packed_lanes.h"
#include "engine/physics/portals.h"
#include "engine/physics/step_lanes.h"
#include "engine/physics/step_scratch.h"
#include "engine/physics/walls_and_water.h"
#include "engine/physics/workers.h"

namespace physics {

using core::f32;

void step(World& world, Method method) {
    // With more than one thread the fast passes may share their work out; whether they do changes only
    // the time the step takes, so it may be chosen from the clock.
    const bool canShare = world.threads > 1 && method == Method::Fast;
    const bool measured = canShare && world.sharing == Sharing::WhenFaster;
    const auto began = measured ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
    recountTables(world);
    StepScratch& scratch = worldStepScratch(world);
    const bool threaded = canShare && (!measured || scratch.sharing.shareNext());
    // The workers are woken first, so that they are up by the first job (a world too small to share out
    // wakes nobody).
    std::optional<HeldWorkers> held;
    if (threaded) held.emplace(worldWorkers(world), world.particleCount >= world.threadedMinimum);
    integrate(world);
    portalPass(world);
    // Every contact of this frame is recorded through one log, so the duplicate test sees them all.
    ContactLog& log = scratch.log;
    log.start(world, method);
    // The fast passes work out what each contact's friction reads from its bodies once per step.
    FrictionTerms& terms = scratch.terms;
    terms.start(world);
    // The fast passes relax the constraints level by level (see LevelOrder), four at a time. The order
    // serves from step to step until the constraints change.
    LevelOrder& constraintOrder = scratch.constraintOrder;
    uint64_t constraintsVersion = 0;
    if (method == Method::Fast) {
        constraintsVersion = scratch.inputs.constraintsVersion(world);
        if (constraintsVersion != scratch.constraintOrderVersion) {
            planConstraints(world, constraintOrder);
            scratch.constraintOrderVersion = constraintsVersion;
        }
    }
    if (threaded) {
        // The same stages shared out over the world's workers, each keeping its own bodies.
        StepLanes& lanes = scratch.lanes;
        lanes.start(world, worldWorkers(world), constraintsVersion, scratch.inputs.bodiesVersion(world));
        for (int32_t s = 1; s <= world.subSteps; ++s) {
            lanes.bodyPasses(world, constraintOrder, log);
            if (s == 1) {
                broadPhase(world, method);
                lanes.planPairs(world);
            }
            lanes.narrowPhase(world, log);
            lanes.frictionPass(world, terms);
        }
    } else {
        for (int32_t s = 1; s <= world.subSteps; ++s) {
            updateBounds(world);
            if (method == Method::Fast) {
                relaxConstraints(world, constraintOrder);
            } else {
                relaxConstraints(world);
            }
            halfSpacePass(world, log);
            if (s == 1) {
                broadPhase(world, method);
                scratch.gapAxes.clear(); // a new list of pairs
            }
            narrowPhase(world, log, &scratch.gapAxes);
            if (method == Method::Fast) {
                frictionPass(world, terms);
            } else {
                frictionPass(world);
            }
        }
    }
    waterPass(world);
    clearBodyPairs(world);
    spin(world);
    if (measured)
        scratch.sharing.took(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
}

void integrate(World& world) {
    const float stepSquared = f32(static_cast<double>(world.timeStep) * world.timeStep);
    const double airFriction = world.airFriction;
    const float maxSpeed = world.maxSpeed;
    for (int32_t i = 1; i <= world.particleCount; ++i) {
        Particle& q = world.particles[i];
        if (!isMovable(q)) continue; // immovable bodies are never integrated
        const Vec2 t = q.p;
        q.p.x = 2 * q.p.x - q.oldp.x + q.a.x * stepSquared;
        q.p.y = 2 * q.p.y - q.oldp.y + q.a.y * stepSquared;
        q.oldp = t;
        Vec2 v = q.p - q.oldp;
        q.p = q.p - v * airFriction;
        // The speed cap: no particle moves more than maxSpeed in one frame. L is 0 only for v = 0,
        // which a negative cap must not divide by.
        v = q.p - q.oldp;
        const float L = core::singleLength(v);
        if (L > maxSpeed && L > 0.0f && std::isfinite(L)) q.p = q.p - v / L * (L - maxSpeed);
    }
}

void updateBounds(World& world) {
    for (int32_t i = 1; i <= world.entityCount; ++i) updateBodyBounds(world.entities[i]);
}

void updateBodyBounds(Entity& e) {
    if (e.particleCount <= 0 || e.particles.empty()) return; // no particles: no centre, no box
    const double n = e.particleCount;
    Vec2 centre{0.0, 0.0};
    Vec2 lo = e.particles.front()->p;
    Vec2 hi = lo;
    for (const Particle* q : e.particles) {
        centre += q->p / n; // each term divided separately
        if (q->p.x > hi.x) hi.x = q->p.x;
        if (q->p.y > hi.y) hi.y = q->p.y;
        if (q->p.x < lo.x) lo.x = q->p.x;
        if (q->p.y < lo.y) lo.y = q->p.y;
    }
    e.centre = centre;
    e.min = lo;
    e.max = hi;
}

namespace {

// One relaxation of one constraint: the plain pass and the paired one both go through here.
[[gnu::always_inline]] inline void relax(const Constraint& c) {
    Particle& a = *c.p1;
    Particle& b = *c.p2;
    const Vec2 between = b.p - a.p;
    // d in single precision, and L from the same rounded components (as the rest length was taken).
    const Vec2 d{f32(between.x), f32(between.y)};
    const float L = singleLengthInline(between);
    // Coinciding particles give no direction, and a distance beyond single precision no finite k:
    // such a constraint is skipped for this relaxation.
    if (!(L > 0.0f) || !std::isfinite(L)) return;
    const float k = (L - c.length) / L;
    if (!std::isfinite(k)) return;
    // No mass weighting: each movable end takes half of the correction.
    if (isMovable(a)) a.p += d * k / 2 * c.e;
    if (isMovable(b)) b.p -= d * k / 2 * c.e;
}

using packed::FloatLanes;
using packed::Lanes;

// relax for four constraints that share no particle, one per lane: the same operations in the same
// precision, then the moves made constraint by constraint as relax makes them (so that a constraint whose
// ends coincide moves them as it does).
[[gnu::always_inline]] inline void relaxFour(const Constraint* const* c) {
    Lanes bx;
    Lanes by;
    FloatLanes length;
    FloatLanes e;
    for (int j = 0; j < packed::width; ++j) {
        bx[j] = c[j]->p2->p.x - c[j]->p1->p.x;
        by[j] = c[j]->p2->p.y - c[j]->p1->p.y;
        length[j] = c[j]->length;
        e[j] = c[j]->e;
    }
    const FloatLanes x = packed::toFloat(bx);
    const FloatLanes y = packed::toFloat(by);
    const FloatLanes L = packed::sqrtOf(x * x + y * y);
    const FloatLanes k = (L - length) / L;
    // Skipped where L is not above 0 or not finite, or k not finite (x - x is 0 only for finite x).
    const FloatLanes zero = FloatLanes{} + 0.0f;
    const auto moves = (L > zero) & (L - L == zero) & (k - k == zero);
    const Lanes dx = __builtin_convertvector(x, Lanes);
    const Lanes dy = __builtin_convertvector(y, Lanes);
    const Lanes kd = __builtin_convertvector(k, Lanes);
    const Lanes ed = __builtin_convertvector(e, Lanes);
    const Lanes sx = dx * kd / 2.0 * ed;
    const Lanes sy = dy * kd / 2.0 * ed;
    for (int j = 0; j < packed::width; ++j) {
        if (moves[j] == 0) continue;
        Particle& a = *c[j]->p1;
        Particle& b = *c[j]->p2;
        if (isMovable(a)) {
            a.p.x = a.p.x + sx[j];
            a.p.y = a.p.y + sy[j];
        }
        if (isMovable(b)) {
            b.p.x = b.p.x - sx[j];
            b.p.y = b.p.y - sy[j];
        }
    }
}

using FourFunction = void (*)(const Constraint* const*);

void relaxFourPortable(const Constraint* const* c) {
    relaxFour(c);
}

#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target("avx2"), gnu::flatten]] void relaxFourAvx2(const Constraint* const* c) {
    relaxFour(c);
}
#endif

FourFunction chooseFour() {
#if defined(__x86_64__) && defined(__GNUC__)
    if (packed::hasAvx2()) return relaxFourAvx2;
#endif
    return relaxFourPortable;
}

} // namespace

void relaxConstraints(World& world) {
    for (int32_t i = 1; i <= world.constraintCount; ++i) relax(world.constraints[i]);
}

void planConstraints(const World& world, LevelOrder& order) {
    order.start(world, constraintBlockItems);
    for (int32_t i = 1; i <= world.constraintCount; ++i) {
        const Constraint& c = world.constraints[i];
        order.add(i, c.p1, c.p2);
    }
}

void relaxConstraints(World& world, const LevelOrder& order) {
    static const FourFunction ofFour = chooseFour();
    const Constraint* constraints = world.constraints.get();
    order.run(
        [constraints](int32_t a, int32_t b, int32_t c, int32_t d) {
            const Constraint* four[packed::width] = {&constraints[a], &constraints[b], &constraints[c],
                                                     &constraints[d]};
            ofFour(four);
        },
        [constraints](int32_t i) { relax(constraints[i]); });
}

void clearBodyPairs(World& world) {
    world.bodyPairs.clear();
}

void spin(World& world) {
    for (const Spinner& s : world.spinners) {
        if (s.entity == nullptr) continue;
        for (Particle* q : s.entity->particles) q->p = core::rotatePoint(q->p, s.entity->centre, s.spin);
    }
}

} // namespace physics
