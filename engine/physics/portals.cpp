// The portal pass: a body whose centre crossed a portal segment leaves the connected portal, carrying
// its speed across the first portal out along the second one's normal.
#include "engine/physics/portals.h"

#include <algorithm>
#include <cmath>

#include "engine/core/numbers.h"
#include "engine/physics/step.h"

namespace physics {

using core::f32;

namespace {

// The exit damping: a body leaves with all but 1/50 of its speed across the portal.
constexpr double exitDampingDivisor = 50.0;

// The mean of the body's previous positions, each term divided separately as for the centre, so that a
// body at rest has its old centre exactly on its centre.
Vec2 oldCentre(const Entity& e) {
    const double n = e.particleCount;
    Vec2 o{0.0, 0.0};
    for (const Particle* q : e.particles) o += q->oldp / n;
    return o;
}

// Whether the centre lies within the portal's extent on its longer axis (open at the low end).
bool withinSpan(const Portal& P, Vec2 centre) {
    if (std::fabs(P.y1 - P.y2) >= std::fabs(P.x1 - P.x2))
        return std::min(P.y1, P.y2) < centre.y && centre.y <= std::max(P.y1, P.y2);
    return std::min(P.x1, P.x2) < centre.x && centre.x <= std::max(P.x1, P.x2);
}

// Carries one body through P to C.
void carry(Entity& e, const Portal& P, const Portal& C, Vec2 o) {
    // Entry: the body's velocity across P is cancelled.
    const Vec2 m = core::normalize({P.y1 - P.y2, P.x2 - P.x1});
    const float w = f32(core::dot(m, e.centre - o)); // the speed across P
    for (Particle* q : e.particles) q->oldp += m * w;
    o += m * w;
    // Move: the old centre lands on C's midpoint.
    const Vec2 t = Vec2{(C.x1 + C.x2) / 2, (C.y1 + C.y2) / 2} - o;
    for (Particle* q : e.particles) {
        q->p += t;
        q->oldp += t;
    }
    // Exit: displaced by -k along C's normal and given nearly that velocity.
    const Vec2 k = core::normalize({C.y1 - C.y2, C.x2 - C.x1}) * w;
    for (Particle* q : e.particles) {
        q->oldp -= k / exitDampingDivisor;
        q->p -= k;
    }
}

} // namespace

void portalPass(World& world) {
    for (const Portal& P : world.portals) {
        if (P.connected == nullptr) continue;
        const Portal& C = *P.connected;
        // A body carried by an earlier portal is tested against this one at its new place.
        updateBounds(world);
        for (int32_t i = 1; i <= world.entityCount; ++i) {
            Entity& e = world.entities[i];
            if (e.particleCount <= 0 || e.particles.empty()) continue;
            const Vec2 o = oldCentre(e);
            const float d = core::signedDistance(P.x1, P.y1, P.x2, P.y2, e.centre);
            const float before = core::signedDistance(P.x1, P.y1, P.x2, P.y2, o);
            const bool crossed = (d >= 0 && before < 0) || (d <= 0 && before > 0);
            if (!crossed || !withinSpan(P, e.centre)) continue;
            carry(e, P, C, o);
        }
    }
}

} // namespace physics
