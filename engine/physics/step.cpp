// The simulation step and its own stages: integration, bounds, constraint relaxation and spin.
#include "engine/physics/step.h"

#include <cmath>

#include "engine/core/numbers.h"
#include "engine/physics/friction_terms.h"
#include "engine/physics/hot_math.h"
#include "engine/physics/portals.h"
#include "engine/physics/step_lanes.h"
#include "engine/physics/walls_and_water.h"
#include "engine/physics/workers.h"

namespace physics {

using core::f32;

void step(World& world, Method method) {
    recountTables(world);
    integrate(world);
    portalPass(world);
    // Every contact of this frame is recorded through one log, so the duplicate test sees them all.
    ContactLog log(world, method);
    // The fast passes work out what each contact's friction reads from its bodies once per step.
    FrictionTerms terms;
    // The fast passes run the constraints and contacts of a few bands of the world side by side.
    BodyStreams streams;
    PairedOrder constraintOrder;
    if (method == Method::Fast) {
        streams.split(world);
        planConstraints(world, streams, constraintOrder);
    }
    if (world.threads > 1 && method == Method::Fast) {
        // The same stages with the narrow phase and friction shared out over the world's workers.
        Workers& workers = worldWorkers(world);
        const HeldWorkers held(workers);
        StepLanes lanes(world, workers);
        for (int32_t s = 1; s <= world.subSteps; ++s) {
            updateBounds(world);
            relaxConstraints(world, constraintOrder);
            halfSpacePass(world, log);
            if (s == 1) {
                broadPhase(world, method);
                lanes.planPairs(world);
            }
            lanes.narrowPhase(world, log);
            lanes.frictionPass(world, terms, streams);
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
            if (s == 1) broadPhase(world, method);
            narrowPhase(world, log);
            if (method == Method::Fast) {
                frictionPass(world, terms, streams);
            } else {
                frictionPass(world);
            }
        }
    }
    waterPass(world);
    clearBodyPairs(world);
    spin(world);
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

} // namespace

void relaxConstraints(World& world) {
    for (int32_t i = 1; i <= world.constraintCount; ++i) relax(world.constraints[i]);
}

void planConstraints(const World& world, const BodyStreams& streams, PairedOrder& order) {
    order.clear();
    for (int32_t i = 1; i <= world.constraintCount; ++i) {
        const Constraint& c = world.constraints[i];
        order.add(i, streams.ofAll(world, c.p1, c.p2));
    }
}

void relaxConstraints(World& world, const PairedOrder& order) {
    const Constraint* constraints = world.constraints.get();
    order.run([constraints](int32_t i) { relax(constraints[i]); });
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
