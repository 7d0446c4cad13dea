// The half-space pass of every sub-step and the water pass of every frame.
#include "engine/physics/walls_and_water.h"

#include "engine/core/numbers.h"

namespace physics {

using core::f32;

Contact* recordWallContact(World& world, ContactLog& log, Particle& q, Vec2 push) {
    if (log.alreadyRecorded(world, ContactKind::WallContact, nullptr, nullptr, &q)) return nullptr;
    return log.record(world, ContactKind::WallContact, nullptr, nullptr, &q, push);
}

void halfSpacePass(World& world, ContactLog& log) {
    for (const HalfSpace& h : world.halfSpaces) {
        for (int32_t i = 1; i <= world.particleCount; ++i) {
            Particle& q = world.particles[i];
            Vec2 push;
            if (!pushOutOfHalfSpace(h, q, push)) continue;
            if (Contact* c = recordWallContact(world, log, q, push)) {
                const WallSpeeds speeds = wallSpeeds(h, q);
                c->speed = speeds.speed;
                c->normalSpeed = speeds.normalSpeed;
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
