// The half-space pass of every sub-step and the water pass of every frame.
#include "engine/physics/walls_and_water.h"

#include "engine/core/numbers.h"

namespace physics {

using core::f32;

namespace {

// The deepest a half-space pushes a particle out in one sub-step.
constexpr float penetrationLimit = 10.0f;

} // namespace

void halfSpacePass(World& world, ContactLog& log) {
    for (const HalfSpace& h : world.halfSpaces) {
        for (int32_t i = 1; i <= world.particleCount; ++i) {
            Particle& q = world.particles[i];
            // The depth first: most particles are outside, and their bodies need not be looked at.
            float s = f32(core::dot(q.p - h.p, h.n)); // signed depth; negative inside the wall
            if (!(s < 0.0f) || !isMovable(q)) continue;
            if (s < -penetrationLimit) s = -penetrationLimit;
            const Vec2 push = h.n * s;
            q.p = q.p - push; // out along the normal; oldp stays, so the push is also velocity
            q.touch = 1;
            if (log.alreadyRecorded(world, ContactKind::WallContact, nullptr, nullptr, &q)) continue;
            if (Contact* c = log.record(world, ContactKind::WallContact, nullptr, nullptr, &q, push)) {
                const Vec2 w = q.p - q.oldp;
                const float u = f32(core::dot(h.n, w));
                c->speed = f32(core::length(w));
                c->normalSpeed = f32(core::length(w * u));
            }
        }
    }
}

void waterPass(World& world) {
    world.waterContacts.clear();
    for (WaterSpace& w : world.waterSpaces) {
        for (int32_t i = 1; i <= world.particleCount; ++i) {
            Particle& q = world.particles[i];
            if (!isMovable(q)) continue;
            const float s = f32(core::dot(q.p - w.p, w.n)); // negative under the surface
            if (!(s < 0.0f)) continue;
            q.p = q.p + (q.oldp - q.p) * w.xf; // keeps 1 - xf of its velocity
            q.p = q.p + w.a * (-s);            // the current grows with the depth
            world.waterContacts.push_back({&q, &w});
        }
    }
}

} // namespace physics
