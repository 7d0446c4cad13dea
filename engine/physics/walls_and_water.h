// Half-spaces and water spaces acting on single particles: walls push out, water damps and pushes.
#pragma once

#include "engine/core/numbers.h"
#include "engine/physics/collision.h"
#include "engine/physics/world.h"

namespace physics {

/// The deepest a half-space pushes a particle out in one sub-step.
inline constexpr float penetrationLimit = 10.0f;

/// Pushes q out of h along its normal when q is inside and movable; returns whether it did, with the push.
/// oldp stays, so the push is also velocity.
inline bool pushOutOfHalfSpace(const HalfSpace& h, Particle& q, Vec2& push) {
    // The depth first: most particles are outside, and their bodies need not be looked at.
    float s = core::f32(core::dot(q.p - h.p, h.n)); // signed depth; negative inside the wall
    if (!(s < 0.0f) || !isMovable(q)) return false;
    if (s < -penetrationLimit) s = -penetrationLimit;
    push = h.n * s;
    q.p = q.p - push;
    q.touch = 1;
    return true;
}

/// A wall contact's speeds, taken from q just after h pushed it.
struct WallSpeeds {
    float speed = 0.0f;
    float normalSpeed = 0.0f;
};

inline WallSpeeds wallSpeeds(const HalfSpace& h, const Particle& q) {
    const Vec2 w = q.p - q.oldp;
    const float u = core::f32(core::dot(h.n, w));
    return {core::f32(core::length(w)), core::f32(core::length(w * u))};
}

/// Records q's wall contact for this push through the log and returns it (its speeds left for the caller);
/// nullptr when q has one already this frame or the table is full.
Contact* recordWallContact(World& world, ContactLog& log, Particle& q, Vec2 push);

/// Pushes every particle of a movable body out of every half-space (at most 10 per call) and records
/// one wall contact per particle per frame through the log.
void halfSpacePass(World& world, ContactLog& log);

/// Damps and pushes every particle of a movable body under every water space and rebuilds the
/// water-contact list (a particle under two water spaces is listed twice).
void waterPass(World& world);

} // namespace physics
